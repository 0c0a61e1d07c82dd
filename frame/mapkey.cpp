#include "frame/mapkey.h"

namespace shared {

namespace {

struct Mapping {
    char16_t typed;
    char16_t letter;
};

// The nine keys of the chart, then the same keys with Shift for the capitals.
constexpr Mapping kKeys[] = {
    {u'\'', u'á'}, {u';', u'é'}, {u'`', u'í'}, {u'=', u'ó'}, {u'0', u'ö'}, {u'[', u'ő'},
    {u']', u'ú'},  {u'-', u'ü'}, {u'\\', u'ű'}, {u'"', u'Á'}, {u':', u'É'}, {u'~', u'Í'},
    {u'+', u'Ó'},  {u')', u'Ö'}, {u'{', u'Ő'}, {u'}', u'Ú'}, {u'_', u'Ü'}, {u'|', u'Ű'},
};

}  // namespace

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

}  // namespace shared
