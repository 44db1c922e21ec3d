/*
 * Decides whether one redirect may be followed. It resolves Location against the requesting URL
 * and tests the refusal cases in a fixed order, so only the first failing reason is reported.
 */
#include "shared/httpredirect.h"

namespace shared
{

QUrl followableRedirectTarget(const QUrl& From, const QUrl& Location, int RedirectsLeft, QString& Refusal)
{
    const QUrl Target = From.resolved(Location);
    const QString FromScheme = From.scheme().toLower();
    const QString TargetScheme = Target.scheme().toLower();
    if (Location.isEmpty() || !Target.isValid() || Target.host().isEmpty())
    {
        Refusal = QStringLiteral("the server redirected without a target");
    }
    else if (RedirectsLeft <= 0)
    {
        Refusal = QStringLiteral("too many redirects");
    }
    else if (TargetScheme != QLatin1String("http") && TargetScheme != QLatin1String("https"))
    {
        Refusal = QStringLiteral("the server redirected to an unsupported scheme");
    }
    else if (FromScheme == QLatin1String("https") && TargetScheme != QLatin1String("https"))
    {
        Refusal = QStringLiteral("the server redirected from https to plain http");
    }
    else
    {
        // Cleared so a caller that reuses the string sees no reason left from an earlier refusal.
        Refusal.clear();
        return Target;
    }
    return QUrl();
}

} // namespace shared
