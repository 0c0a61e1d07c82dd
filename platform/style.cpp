/*
 * Installs an application-wide proxy style that swaps one standard icon for an SVG picture and
 * leaves the rest to the base style.
 */
#include "platform/style.h"

#include <QApplication>
#include <QProxyStyle>

#include "platform/svgicon.h"

namespace platform {

namespace {

class Style : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton)
            return SvgIcon(QStringLiteral(":/assets/overflow.svg"));
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

void InstallStyle()
{
    // The static's initializer runs once, so repeated calls don't install another style.
    static const bool installed = [] {
        QApplication::setStyle(new Style);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace platform
