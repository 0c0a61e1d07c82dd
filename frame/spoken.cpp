/*
 * Rewords display text for speech: ForTheEar copies what lies outside brackets unchanged and hands
 * each bracketed part to Alternatives, which rewrites it only if the whole part is a list of
 * suffixes.
 */
#include "frame/spoken.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// "-n/-on/-en" or "-ban-ben": suffixes, each with its leading hyphen.
QString Alternatives(const QString& inner)
{
    // Without the Unicode option \w would match ASCII letters alone, and a list holding "-ön"
    // would not be recognised.
    static const QRegularExpression suffixes(QStringLiteral("^(?:-\\w+/?)+$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    if (!suffixes.match(inner).hasMatch()) return inner;
    static const QRegularExpression suffix(QStringLiteral("-\\w+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QStringList each;
    for (const QRegularExpressionMatch& m : suffix.globalMatch(inner)) each << m.captured();
    // A lone suffix has nothing to be joined to; going on would put " or " before it.
    if (each.size() < 2) return inner;
    const QString last = each.takeLast();
    return each.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

}  // namespace

QString PlusDescription()
{
    return QStringLiteral(
        "Practise with an extended variant of this exercise, from the next Start");
}

QString ForTheEar(const QString& text)
{
    // Shutting out both brackets inside matches only an innermost pair: "(a (b))" becomes "(a b)".
    static const QRegularExpression bracketed(QStringLiteral("\\(([^()]*)\\)"));
    QString said;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : bracketed.globalMatch(text)) {
        said += text.mid(from, m.capturedStart() - from) + Alternatives(m.captured(1));
        from = m.capturedEnd();
    }
    return said + text.mid(from);
}
