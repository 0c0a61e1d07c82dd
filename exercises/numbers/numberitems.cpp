/*
 * Holds the figures, words and nouns of the number exercise in one constant table, which p03d7
 * copies column by column into its own strings, decoding UTF-8. The header must precede the
 * definition: its extern declaration gives the const table external linkage.
 */
#include "numberitems.h"

namespace numbers {

// Position identifies an item: p03d7 lists the plate items by index, so inserting or moving a row
// would shift them. Item 8, "112", is one.
const std::array<Item, 33> kItems{{
    {"3", "a hármas", "szoba"},
    {"II.", "a második", "emelet"},
    {"2", "két", "épület"},
    {"3.", "a harmadik", "lecke"},
    {"15", "a tizenötös", "terem"},
    {"10", "tíz", "pogácsa"},
    {"298", "kétszázkilencvennyolc", "forint"},
    {"12.", "a tizenkettedik", "magyaróra"},
    {"112", "a száztizenkettes", "szoba"},
    {"7", "a hetes", "autóbusz"},
    {"32", "harminckét", "éves"},
    {"6", "hat", "zsemle"},
    {"XII.", "a tizenkettedik", "kerület"},
    {"24", "huszonnégy", "forint"},
    {"5", "az ötös", "autóbusz"},
    {"52", "ötvenkét", "könyv"},
    // Plus set only from here on.
    {"14", "tizennégy", "ceruza"},
    {"1.", "az első", "utca"},
    {"8", "nyolc", "boríték"},
    {"547", "ötszáznegyvenhét", "forint"},
    {"20", "húsz", "bélyeg"},
    {"4", "négy", "doboz gyufa"},
    {"4", "a négyes", "ajtó"},  // same figures as 21; only the plate tells them apart
    {"4.", "a negyedik", "szék"},
    {"15", "tizenöt", "képeslap"},
    {"18", "a tizennyolcas", "tanterem"},
    {"5.", "az ötödik", "buszmegálló"},
    {"6", "a hatos", "kulcs"},
    {"9", "kilenc", "lány"},
    {"2", "két", "fiú"},
    {"XXI.", "a huszonegyedik", "kerület"},
    {"VII.", "a hetedik", "emelet"},
    {"1", "az egyes", "pénztár"},
}};

}  // namespace numbers
