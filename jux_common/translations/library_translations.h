// LibLocalizations: the kit's own message catalogue, the words on the common dialogs' buttons,
// in English and Polish. The editions are immutable singletons, shared freely and alive for the
// whole program; a reference to one never dangles.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include "jux_common/translations/unsupported_locale_error.h"

class LibLocalizationsDelegate;

class LibLocalizations {
  public:
    virtual ~LibLocalizations() = default;
    LibLocalizations(const LibLocalizations&) = delete;
    LibLocalizations& operator=(const LibLocalizations&) = delete;

    virtual QString ok() const = 0;
    virtual QString cancel() const = 0;
    virtual QString yes() const = 0;
    virtual QString no() const = 0;

    // The edition in force for a place whose locale is `locale` (by default the application's
    // default locale): Polish for any Polish locale, English for every other language, as the
    // toolkit's choice falls back to English. Never raises.
    static const LibLocalizations& of(const QLocale& locale = QLocale());

    // The loader that the application shell registers.
    static const LibLocalizationsDelegate& delegate();

    // English, then Polish. The first one is the fallback of every choice.
    static const QList<QLocale>& supportedLocales();

  protected:
    LibLocalizations() = default;
};

// The catalogue's loader. Stateless; every instance behaves the same.
class LibLocalizationsDelegate {
  public:
    // True when the locale's language is English or Polish (region and script ignored).
    bool isSupported(const QLocale& locale) const;
    // lookupLibLocalizations(locale), at once.
    const LibLocalizations& load(const QLocale& locale) const;
    // Always false: the editions never change.
    bool shouldReload(const LibLocalizationsDelegate& old) const;
};

// The edition for the locale's language alone: English or Polish. Any other language raises
// UnsupportedLocaleError, whose what() begins
// "LibLocalizations.delegate failed to load unsupported locale \"<QLocale::name()>\"".
const LibLocalizations& lookupLibLocalizations(const QLocale& locale);
