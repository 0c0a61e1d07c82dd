#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

namespace platform {

void InstallFontSubstitutes()
{
    // Windows and macOS carry the faces the layouts were made for; a stand-in there would pass
    // them over.
    if (!NeedsStandIns()) return;
    // Liberation's faces share the widths of the originals, so the fixed layouts hold;
    // DejaVu stands behind them. Both carry ő, ű, Ő and Ű.
    const QStringList sans{QString::fromLatin1("Liberation Sans"),
                           QString::fromLatin1("DejaVu Sans")};
    const QStringList serif{QString::fromLatin1("Liberation Serif"),
                            QString::fromLatin1("DejaVu Serif")};
    QFont::insertSubstitutions(QString::fromLatin1("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QString::fromLatin1("Arial"), sans);
    QFont::insertSubstitutions(QString::fromLatin1("MS Serif"), serif);
    QFont::insertSubstitutions(QString::fromLatin1("Times New Roman"), serif);
}

bool NeedsStandIns()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return false;
#else
    return true;
#endif
}

QString StandInFace(const QString& family)
{
    // The faces are installed with the program (install-deps.sh); checking for them would cost
    // as much as the lookup it saves. Were the first one missing, Qt's own fallback would choose.
    const QStringList substitutes = QFont::substitutes(family);
    return substitutes.isEmpty() ? family : substitutes.first();
}

}  // namespace platform
