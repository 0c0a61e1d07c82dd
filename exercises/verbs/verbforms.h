#pragma once

#include <array>

// Expected form of each of the ten gaps of exercise 8, one table per person.
namespace verbs {

extern const std::array<const char*, 10> kFormsAlbert;  // gaps 0-3 are "" for Albert
extern const std::array<const char*, 10> kFormsEn;
extern const std::array<const char*, 10> kFormsTe;

}  // namespace verbs
