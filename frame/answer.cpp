/*
 * Plain text helpers that keep no state. SameAnswer trims nothing, so a caller that wants outer
 * blanks ignored passes the text through TrimBlanks or JoinTrimmed first.
 */
#include "frame/answer.h"

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') ++begin;
    while (end > begin && text[end - 1] == u' ') --end;
    return text.mid(begin, end - begin);
}

QString JoinTrimmed(const QStringList& boxes)
{
    QString joined;
    for (const QString& box : boxes) joined += TrimBlanks(box);
    return joined;
}

bool SameAnswer(const QString& given, const QString& expected)
{
    return given.normalized(QString::NormalizationForm_C) ==
           expected.normalized(QString::NormalizationForm_C);
}

QString CollapseBlanks(const QString& text)
{
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        // Only the plain space counts as a blank, and a run at either end still leaves one.
        if (c == u' ' && collapsed.endsWith(u' ')) continue;
        collapsed += c;
    }
    return collapsed;
}
