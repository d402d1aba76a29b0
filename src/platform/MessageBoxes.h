#pragma once

#include <QString>

class QWidget;

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Modal message boxes: the application name as title, no icon, OK or Yes/No.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const QString& text, MessageButtons buttons,
                               QWidget* owner = nullptr) = 0;
};
