#include "platform/services.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace platform {

void QtServices::MsgBox(int style, const QString& title, const QString& text, QWidget* owner)
{
    QMessageBox box(owner ? owner->window() : QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(style == kStop          ? QMessageBox::Critical
                : style == kExclamation ? QMessageBox::Warning
                                        : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.setAccessibleName(title);
    box.setAccessibleDescription(text);
    // A box raised from a topmost window must not open behind it.
    if (QWidget* parent = box.parentWidget()) {
        QWindow* handle = parent->windowHandle();
        if (handle && (handle->flags() & Qt::WindowStaysOnTopHint))
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    box.exec();
}

void QtServices::Beep() { QApplication::beep(); }

void QtServices::End() { QCoreApplication::exit(0); }

void RecordingServices::MsgBox(int style, const QString& title, const QString& text, QWidget*)
{
    boxes.push_back({style, title, text});
    if (onBox) onBox(boxes.back());
}

}  // namespace platform
