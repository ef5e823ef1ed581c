#include "jux_common/translations/unsupported_locale_error.h"

namespace {

std::string messageFor(QStringView catalogue, const QLocale& locale) {
    // A lookup only sees an unsupported language when a caller bypasses the loader's
    // isSupported() check, or when the list of supported locales and the set of editions have
    // drifted apart; the second is the case worth pointing at.
    const QString message =
        catalogue.toString() +
        QStringLiteral(
            ".delegate failed to load unsupported locale \"%1\". This is most likely "
            "a fault in the generation of the catalogue: its supported locales name a "
            "language for which no edition was generated.")
            .arg(locale.name());
    return message.toStdString();
}

}  // namespace

UnsupportedLocaleError::UnsupportedLocaleError(QStringView catalogue, const QLocale& locale)
    : std::runtime_error(messageFor(catalogue, locale)),
      catalogue_(catalogue.toString()),
      locale_(locale) {}
