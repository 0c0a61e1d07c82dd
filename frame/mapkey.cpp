#include "frame/mapkey.h"

#include <QStringList>

namespace keymap {

namespace {

// The nine keys of the chart, then the same keys with Shift for the capitals.
constexpr Mapping kKeys[] = {
    {u'\'', u'á', "apostrophe"},
    {u';', u'é', "semicolon"},
    {u'`', u'í', "grave accent"},
    {u'=', u'ó', "equals"},
    {u'0', u'ö', "zero"},
    {u'[', u'ő', "left bracket"},
    {u']', u'ú', "right bracket"},
    {u'-', u'ü', "hyphen"},
    {u'\\', u'ű', "backslash"},
    {u'"', u'Á', "Shift+apostrophe"},
    {u':', u'É', "Shift+semicolon"},
    {u'~', u'Í', "Shift+grave accent"},
    {u'+', u'Ó', "Shift+equals"},
    {u')', u'Ö', "Shift+zero"},
    {u'{', u'Ő', "Shift+left bracket"},
    {u'}', u'Ú', "Shift+right bracket"},
    {u'_', u'Ü', "Shift+hyphen"},
    {u'|', u'Ű', "Shift+backslash"},
};

// The chart shows the small letters only.
constexpr std::size_t kChartKeys = 9;

}  // namespace

std::span<const Mapping> Keys()
{
    return kKeys;
}

void MapKey(char16_t& KeyAscii)
{
    for (const Mapping& key : kKeys) {
        if (key.typed == KeyAscii) {
            KeyAscii = key.letter;
            return;
        }
    }
}

QString EnglishKeysFor(const QString& text)
{
    QString typed;
    typed.reserve(text.size());
    for (const QChar c : text) {
        char16_t key = c.unicode();
        for (const Mapping& mapping : kKeys) {
            if (mapping.letter == key) key = mapping.typed;
        }
        typed += QChar(key);
    }
    return typed;
}

QString KeyChartInWords()
{
    QStringList entries;
    // "é: semicolon key, É: shift semicolon key": the synthesizer reads "+" and ";" aloud.
    for (const Mapping& mapping : kKeys)
        entries << QString(QChar(mapping.letter)) + QStringLiteral(": ") +
                       QString::fromLatin1(mapping.key)
                           .replace(QStringLiteral("Shift+"), QStringLiteral("shift ")) +
                       QStringLiteral(" key");
    return entries.join(QStringLiteral(", "));
}

QString KeyChartText(bool leadingBlank)
{
    QStringList entries;
    for (std::size_t i = 0; i < kChartKeys; ++i) {
        const Mapping& mapping = kKeys[i];
        // The first letter stands two blanks from its key, as the chart has always shown it.
        entries << QString(QChar(mapping.letter)) +
                       (i == 0 ? QStringLiteral("  ( ") : QStringLiteral(" ( ")) +
                       QChar(mapping.typed) + QStringLiteral(" )");
    }
    const QString chart = entries.join(QStringLiteral(";  "));
    return leadingBlank ? QStringLiteral(" ") + chart : chart;
}

}  // namespace keymap
