#include "shell/hatter.h"

#include "platform/twips.h"

platform::Form::Style hatter::FormStyle() const
{
    Style style;
    style.widthTw = 7710;
    style.heightTw = 5940;
    style.background = platform::Bgr(0x00E0E0E0);
    style.minMaxButtons = true;
    style.maximized = true;
    style.plain = true;
    // The blanks (three leading, two before the "!") are the caption's own, on purpose.
    style.caption = QStringLiteral("   P E L K O  !");
    return style;
}
