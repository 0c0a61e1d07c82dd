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
#include <optional>

namespace platform {

namespace {

class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(const QString& resource) : resource_(resource) {}

    QIconEngine* clone() const override { return new SvgIconEngine(resource_); }
    QString key() const override { return QStringLiteral("platform::SvgIcon"); }
    bool isNull() override { return NaturalSize().isEmpty(); }

    // The picture keeps its proportions inside the size asked for.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize natural = NaturalSize();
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
        QPixmap pixmap;
        if (mode == QIcon::Normal) {
            QImage image(actual, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            // The parse that gave the natural size serves the first drawing; later sizes parse
            // again.
            std::unique_ptr<QSvgRenderer> renderer = std::move(parsed_);
            if (!renderer) renderer = std::make_unique<QSvgRenderer>(resource_);
            QPainter painter(&image);
            renderer->render(&painter);
            painter.end();
            pixmap = QPixmap::fromImage(image);
        } else {
            // Disabled and selected looks come from the style, as for any other icon.
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(
                mode, this->pixmap(size, QIcon::Normal, state), &option);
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
    // The file is parsed again for each new size rather than kept parsed: the drawn sizes are
    // kept, and a parsed picture holds far more than they do.
    QSize NaturalSize()
    {
        if (!natural_) {
            parsed_ = std::make_unique<QSvgRenderer>(resource_);
            natural_ = parsed_->defaultSize();
        }
        return *natural_;
    }

    QString resource_;
    std::optional<QSize> natural_;
    std::unique_ptr<QSvgRenderer> parsed_;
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
