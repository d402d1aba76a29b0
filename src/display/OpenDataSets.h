#pragma once

#include <QObject>
#include <memory>
#include <vector>

class DataSet;

// The data sets the data windows show, in the order their windows opened,
// for the windows that use several at once (the overlay). A data window
// tells it when it shows its set and when it closes; the set is then
// dropped here and by whoever listens, so that nothing keeps a closed
// window's data.
class OpenDataSets : public QObject {
    Q_OBJECT
  public:
    static OpenDataSets& instance();

    void opened(const std::shared_ptr<DataSet>& data);
    void closed(const DataSet* data);
    // The set's values were converted anew (a data conversion): whoever
    // copied them copies them again.
    void changed(const std::shared_ptr<DataSet>& data);
    std::vector<std::shared_ptr<DataSet>> sets() const;

  signals:
    void setOpened(std::shared_ptr<DataSet> data);
    void setClosed(const DataSet* data);
    void setChanged(std::shared_ptr<DataSet> data);

  private:
    std::vector<std::weak_ptr<DataSet>> sets_;
    std::vector<const DataSet*> keys_;
};
