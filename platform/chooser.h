#pragma once

#include <QComboBox>

class QWheelEvent;

namespace platform {

// An editable drop-down list that reports a pick. Over the accessibility bus it keeps its own
// name (Qt's editable combo box gives its text as its name on Linux) and its text as its value.
// A wheel turn picks only once the list has the focus, as a key would.
class Chooser : public QComboBox {
    Q_OBJECT
public:
    explicit Chooser(QWidget* parent);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace platform
