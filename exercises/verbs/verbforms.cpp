#include "verbforms.h"

namespace verbs {

// Hungarian drops "van" in the third person, so the first four gaps stay empty.
const std::array<const char*, 10> kFormsAlbert{
    "", "", "", "", "tanul", "beszél", "beszél", "tanul", "ül", "olvas",
};

const std::array<const char*, 10> kFormsEn{
    "vagyok",   "vagyok",   "vagyok",  "vagyok", "tanulok",
    "beszélek", "beszélek", "tanulok", "ülök",   "olvasok",
};

const std::array<const char*, 10> kFormsTe{
    "vagy", "vagy", "vagy", "vagy", "tanulsz", "beszélsz", "beszélsz", "tanulsz", "ülsz", "olvasol",
};

}  // namespace verbs
