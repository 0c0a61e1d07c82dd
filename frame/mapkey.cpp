#include "frame/mapkey.h"

namespace shared {

void MapKey(char16_t& KeyAscii)
{
    switch (KeyAscii) {
    case u'\'': KeyAscii = u'á'; break;
    case u';': KeyAscii = u'é'; break;
    case u'`': KeyAscii = u'í'; break;
    case u'=': KeyAscii = u'ó'; break;
    case u'0': KeyAscii = u'ö'; break;
    case u'[': KeyAscii = u'ő'; break;
    case u']': KeyAscii = u'ú'; break;
    case u'-': KeyAscii = u'ü'; break;
    case u'\\': KeyAscii = u'ű'; break;
    case u'"': KeyAscii = u'Á'; break;
    case u':': KeyAscii = u'É'; break;
    case u'~': KeyAscii = u'Í'; break;
    case u'+': KeyAscii = u'Ó'; break;
    case u')': KeyAscii = u'Ö'; break;
    case u'{': KeyAscii = u'Ő'; break;
    case u'}': KeyAscii = u'Ú'; break;
    case u'_': KeyAscii = u'Ü'; break;
    case u'|': KeyAscii = u'Ű'; break;
    default: break;
    }
}

}  // namespace shared
