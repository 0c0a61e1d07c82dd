/*
 * Holds the drill's sentences as constant data; nothing here runs on them. SentenceDrill works by
 * row number: FillPrompts decodes the starts from UTF-8 into Prompts, a draw picks an index inside
 * the run's range, and that same index then finds the expected answer and the rest of the
 * sentence. The order of the rows therefore matters, since kRanges in sentencedrill.cpp cuts the
 * table into exercises by fixed numbers. The header has to come before the definition: its extern
 * declaration gives the const array external linkage, without which other files could not link to
 * it.
 */
#include "sentenceitems.h"

namespace sentence {

// An inserted row shifts all later ones: one added at 12 would push "A bank" from 35 to 36, into
// exercise 5's range. No prompt may be empty, because DrawNext takes an empty cell for a solved
// sentence and would draw forever once only that one was left. A row too few still compiles and
// leaves null pointers at 80. The answer is the whole start, not an ending to append: "A gyümölcs
// a fa" becomes "fán", so the learner must edit the start too. WithTail adds no blank before
// punctuation: "Nem kérek tejet" and "." are logged as "Nem kérek tejet."
const std::array<Item, 81> kItems{{
    // Exercise 4: place suffixes.
    {"A portás a földszint", "A portás a földszinten", "áll."},
    {"Az orvos a rendelő", "Az orvos a rendelőben", "ül."},
    {"A könyv a táska", "A könyv a táskában", "van."},
    {"Te az egyetem", "Te az egyetemen", "tanulsz."},
    {"A kulcs az asztal", "A kulcs az asztalon", "van."},
    {"A parkoló", "A parkolóban", "várok."},
    {"Éva a szoba", "Éva a szobában", "pihen"},  // the only tail without a closing full stop
    {"A táska a föld", "A táska a földön", "van."},
    {"Anna a könyvtár", "Anna a könyvtárban", "olvas."},
    {"A szálloda az V. kerület", "A szálloda az V. kerületben", "van."},
    {"Az autóbusz a híd", "Az autóbusz a hídon", "áll."},
    {"A Margitsziget", "A Margitszigeten", "sétálok."},
    // Exercise 4, extended set only.
    {"Péter a szék", "Péter a széken", "ül."},
    {"A szoba a második emelet", "A szoba a második emeleten", "van."},
    {"A fürdőszoba a földszint", "A fürdőszoba a földszinten", "van."},
    {"A gyufa a doboz", "A gyufa a dobozban", "van."},
    {"A mérnök az iroda", "A mérnök az irodában", "ül."},
    {"Az újságíró a pályaudvar", "Az újságíró a pályaudvaron", "vár."},
    {"A kép a fal", "A kép a falon", "van."},
    {"Az autó a parkoló", "Az autó a parkolóban", "áll."},
    {"A pincér az utca", "A pincér az utcán", "siet."},
    {"A magyaróra a négyes terem", "A magyaróra a négyes teremben", "van."},
    {"A laboratórium a B épület", "A laboratórium a B épületben", "van."},
    {"János a posta", "János a postán", "vár."},
    {"A trafik a tér", "A trafik a téren", "van."},
    {"A füzet az asztal", "A füzet az asztalon", "van."},
    {"A könyv a szék", "A könyv a széken", "van."},
    {"A Margitsziget Budapest", "A Margitsziget Budapesten", "van."},
    {"Ez a templom Debrecen", "Ez a templom Debrecenben", "van."},
    {"A gyümölcs a fa", "A gyümölcs a fán", "van."},
    {"A tanárnő a buszmegálló", "A tanárnő a buszmegállóban", "áll."},
    {"Debrecen Magyarország", "Debrecen Magyarországon", "van."},
    {"Berlin Németország", "Berlin Németországban", "van."},
    {"Karin Berlin", "Karin Berlinben", "van."},
    {"A lift", "A liftben", "állok."},
    {"A bank", "A bankban", "fizetsz."},
    // Exercise 5: direct object -t.
    {"Két zsemle", "Két zsemlét", "kérek."},
    {"Nem kérek tej", "Nem kérek tejet", "."},
    {"Mi", "Mit", "kérsz?"},
    {"Kati nem kér szendvics", "Kati nem kér szendvicset", "."},
    {"Kérsz gyümölcs", "Kérsz gyümölcsöt", "?"},
    {"Ő kóla", "Ő kólát", "kér."},
    {"Én tea", "Én teát", "kérek."},
    // Exercise 5, extended set only.
    {"Ötszázhatvan forint", "Ötszázhatvan forintot", "fizetek."},
    {"Mennyi", "Mennyit", "fizetek?"},
    {"Egy kóla", "Egy kólát", "kérek."},
    {"Egy doboz cigaretta", "Egy doboz cigarettát", "kérek."},
    {"Nem kérek kávé", "Nem kérek kávét", "."},
    {"Kér kávé", "Kér kávét", "?"},
    {"Könyv", "Könyvet", "olvasok."},
    {"Kérsz gyümölcs", "Kérsz gyümölcsöt", "?"},  // same as 40 on purpose: asked twice
    {"Két boríték", "Két borítékot", "kérek."},
    {"Nem kérek bélyeg", "Nem kérek bélyeget", "."},
    {"John Miller egy szoba", "John Miller egy szobát", "kér."},
    {"János két toll", "János két tollat", "kér."},
    {"Kérek egy füzet", "Kérek egy füzetet", "."},
    // Exercise 6: present-tense verbs.
    {"Itt tanul", "Itt tanulok", "."},
    {"Nem siet", "Nem sietsz", "?"},
    {"Ő is beszél", "Ő is beszél", "angolul."},  // the answer box stays empty
    {"Az ablak mellett ül", "Az ablak mellett ülök", "."},
    {"Én pihen", "Én pihenek", "."},
    {"Te tanul", "Te tanulsz", "."},
    {"Ő sétál", "Ő sétál", "."},  // the answer box stays empty
    // Exercise 6, extended set only.
    {"Nagyon örül", "Nagyon örülök", "."},
    {"Nem beszél", "Nem beszélek", "németül."},
    {"Beszél", "Beszélsz", "franciául?"},
    {"Egy könyvet olvas", "Egy könyvet olvasok", "."},
    {"Mit kér", "Mit kérsz", "?"},
    {"Mit kér", "Mit kér", "?"},  // same start as 67; only the hint picture tells the forms apart
    {"Mit parancsol", "Mit parancsol", "?"},                  // the answer box stays empty
    {"Milyen nyelven beszél", "Milyen nyelven beszél", "?"},  // the answer box stays empty
    {"Mennyit fizet", "Mennyit fizetek", "?"},
    {"Nem örül", "Nem örülsz", "?"},
    {"Hol vár", "Hol vársz", "?"},
    {"Az egyetemen tanul", "Az egyetemen tanulok", "."},
    {"Anna a szobában pihen", "Anna a szobában pihen", "."},  // the answer box stays empty
    {"A pályaudvar előtt áll", "A pályaudvar előtt állok", "."},
    {"Az utcán siet", "Az utcán sietek", "."},
    {"A fák alatt sétál", "A fák alatt sétálok", "."},
    {"Te is itt tanul", "Te is itt tanulsz", "."},
    {"Ezer forintot fizet", "Ezer forintot fizetek", "."},
}};

}  // namespace sentence
