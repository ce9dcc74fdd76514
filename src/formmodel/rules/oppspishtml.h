#pragma once
// Small text helpers of the organisation page.
#include <QString>

namespace orv {

// Text for HTML content or a double-quoted attribute value.
QString HtmlEscaped(const QString& text);
// S longer than limit becomes its first limit - length(suffix) characters
// followed by suffix.
QString ShortenedText(const QString& s, int limit, const QString& suffix = QStringLiteral("..."));

} // namespace orv
