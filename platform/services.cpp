#include "platform/services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

#include "platform/activation.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/modal.h"

namespace platform {

namespace {

// A message box that, as it closes, hands the activation back to the window it was opened from
// before it is hidden (platform/activation.h): closed by its button, which Qt closes without
// done(), or otherwise (its frame's close), through done().
class Box : public QMessageBox {
public:
    explicit Box(QWidget* parent) : QMessageBox(parent)
    {
        connect(this, &QMessageBox::buttonClicked, this, [this] { HandBack(); });
    }

    void done(int result) override
    {
        HandBack();
        QMessageBox::done(result);
    }

private:
    void HandBack() { HandOnActivation(this, parentWidget()); }
};

}  // namespace

void Services::MsgBox(MsgStyle style, const QString& title, const QString& text, QWidget* owner)
{
    const QPointer<QWidget> window = owner ? owner->window() : nullptr;
    {
        ModalScope open;
        ShowBox({style, title, text}, owner);
    }
    if (owner && (!window || IsRetired(window))) throw Abandoned{};
}

void QtServices::ShowBox(const BoxContent& content, QWidget* owner)
{
    // On the heap, not the stack: whatever happens to its parent while it is open, the box is
    // never freed under the loop that runs it.
    const QPointer<QMessageBox> box =
        new Box(owner ? owner->window() : QApplication::activeWindow());
    box->setWindowTitle(content.title);
    box->setText(content.text);
    box->setIcon(content.style == kStop          ? QMessageBox::Critical
                 : content.style == kExclamation ? QMessageBox::Warning
                                                 : QMessageBox::Information);
    box->setStandardButtons(QMessageBox::Ok);
    // Its text is its label's: a description holding it too would be said twice. Its title is
    // said as a plain name ("Pelko! 3. lecke: How to"), without the dashes and dots it shows.
    box->setAccessibleName(PlainName(content.title));
    // A box raised from a topmost window must not open behind it.
    if (QWidget* parent = box->parentWidget()) {
        QWindow* handle = parent->windowHandle();
        if (handle && (handle->flags() & Qt::WindowStaysOnTopHint))
            box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    const QPointer<QWidget> parent = box->parentWidget();
    box->exec();
    delete box.data();
    // A desktop's window manager gives the activation back to the box's parent when the box
    // closes; the web platform gives it to no window, and the keys typed next reached no box.
    if (InBrowser() && parent && parent->isVisible() && !QApplication::activeWindow())
        parent->activateWindow();
}

void QtServices::Beep()
{
    QApplication::beep();
}

void QtServices::End()
{
    EndInBrowser();
    // In a browser the windows go and the page shows the end, and the event loop runs on until
    // the page is left: ended inside the page's key event, it tore the program down under the
    // web platform's listeners still handling that key (a memory fault on Enter on End).
    if (InBrowser()) return;
    QCoreApplication::exit(0);
}

}  // namespace platform
