// The six routines that fill the suffix window's pools from the word lists, in index order;
// every Start runs two of them, so a cell emptied in an earlier run is restored.
#include "exercises/suffix/p03d1.h"
#include "exercises/suffix/suffixitems.h"

namespace {

template <std::size_t N>
void Fill(std::array<QString, N>& pool, const std::array<suffix::Item, N>& items,
          const char* suffix::Item::*column)
{
    for (std::size_t i = 0; i < N; ++i) pool[i] = QString::fromUtf8(items[i].*column);
}

}  // namespace

void p03d1::banlista()
{
    Fill(Ex1Prompts, suffix::kEx1Items, &suffix::Item::word);
}

void p03d1::banblista()
{
    Fill(Ex1Answers, suffix::kEx1Items, &suffix::Item::answer);
}

void p03d1::onlista()
{
    Fill(Ex2Prompts, suffix::kEx2Items, &suffix::Item::word);
}

void p03d1::onblista()
{
    Fill(Ex2Answers, suffix::kEx2Items, &suffix::Item::answer);
}

void p03d1::tarlista()
{
    Fill(Ex3Prompts, suffix::kEx3Items, &suffix::Item::word);
}

void p03d1::tarblista()
{
    Fill(Ex3Answers, suffix::kEx3Items, &suffix::Item::answer);
}
