#include "platform/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace platform {

void InstallFontSubstitutes()
{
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

QString InstalledFace(const QString& family)
{
    const QStringList substitutes = QFont::substitutes(family);
    // Every control asks; the answer holds while the substitutes stay as they are.
    static QHash<QString, QString> chosen;
    const QString key = family + QLatin1Char('\n') + substitutes.join(QLatin1Char('\n'));
    auto found = chosen.constFind(key);
    if (found == chosen.constEnd()) {
        QString face = family;
        for (const QString& substitute : substitutes) {
            if (QFontDatabase::hasFamily(substitute)) {
                face = substitute;
                break;
            }
        }
        found = chosen.insert(key, face);
    }
    return *found;
}

}  // namespace platform
