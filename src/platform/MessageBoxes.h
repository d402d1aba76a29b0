#pragma once

#include <QString>

class QWidget;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Modal message boxes: the application name as title, no icon, OK, Yes/No or
// Yes/No/Cancel (Escape answers Cancel).
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const QString& text, MessageButtons buttons,
                               QWidget* owner = nullptr) = 0;
};
