#include "platform/svgicon.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QWindow>
#include <memory>

namespace platform {

namespace {

class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& resource) : resource_(resource) {}

    QIconEngine* clone() const override { return new SvgIconEngine(resource_); }
    QString key() const override { return QStringLiteral("platform::SvgIcon"); }
    bool isNull() override { return !Renderer().isValid(); }

    // The picture keeps its proportions inside the size asked for.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize natural = Renderer().defaultSize();
        if (natural.isEmpty()) return {};
        return natural.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize actual = actualSize(size, mode, state);
        if (actual.isEmpty()) return {};
        const quint64 key =
            (quint64(actual.width()) << 32) | (quint64(actual.height()) << 8) | quint64(mode);
        if (auto found = drawn_.constFind(key); found != drawn_.constEnd()) return *found;
        QImage image(actual, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            Renderer().render(&painter);
        }
        QPixmap pixmap = QPixmap::fromImage(image);
        if (mode != QIcon::Normal) {
            // Disabled and selected looks come from the style, as for any other icon.
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap styled =
                QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
            if (!styled.isNull()) pixmap = styled;
        }
        drawn_.insert(key, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

private:
    QSvgRenderer& Renderer()
    {
        if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(resource_);
        return *renderer_;
    }

    QString resource_;
    std::unique_ptr<QSvgRenderer> renderer_;
    // A button draws its icon at every paint; each size and mode is rendered once.
    QHash<quint64, QPixmap> drawn_;
};

// Waits for the first window to be exposed; the icon is set in a call queued from there, which
// runs once that window has been painted and handed to the display.
class FirstFrameIcon : public QObject {
public:
    explicit FirstFrameIcon(const QString& resource) : QObject(qApp), resource_(resource)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QApplication::setWindowIcon(SvgIcon(resource_));
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString resource_;
};

}  // namespace

QIcon SvgIcon(const QString& resource)
{
    return QIcon(new SvgIconEngine(resource));
}

void SetAppIconAfterFirstFrame(const QString& resource)
{
    new FirstFrameIcon(resource);
}

}  // namespace platform
