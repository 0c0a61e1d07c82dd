#pragma once

#include <QString>
#include <QStringList>

// The boxes' texts, each without leading and trailing blanks, joined in screen order.
QString JoinTrimmed(const QStringList& boxes);

QString TrimBlanks(const QString& text);

// Exact, case-sensitive and accent-strict; both sides in the same Unicode form, so a letter
// pasted as a base letter plus a combining mark equals the same precomposed letter.
bool SameAnswer(const QString& given, const QString& expected);

// Every run of blanks collapsed to one blank, in one pass.
QString CollapseBlanks(const QString& text);
