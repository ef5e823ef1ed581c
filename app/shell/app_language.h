// AppLanguage: the language of the whole interface.
//
// The application speaks English and Polish. At start the language is chosen from the system's
// preferred languages (QLocale::system().uiLanguages()) with the catalogue's own choice, English
// when no preferred language is supported. Choosing a language:
//  - makes it the default locale (QLocale()), from which every screen takes its catalogue edition
//    (AppLocalizations::of(), LibLocalizations::of());
//  - installs Qt's own standard texts for Polish (qtbase_pl.qm from Qt's translations folder,
//    package qt6-translations-l10n) or removes them for English;
//  - sends QEvent::LanguageChange to every widget (also when Qt's texts are missing), so that the
//    screens rebuild in the new language.
// Choosing the language in force again does nothing. Call on the UI thread, with a
// QCoreApplication in place.
#pragma once

#include <QLocale>

namespace AppLanguage {

// The language the system asks for, among the supported ones.
QLocale systemChoice();

// Makes `locale` (reduced to its supported language) the language of the interface. Returns
// whether the language changed.
bool apply(const QLocale& locale);

// Whether Qt's own Polish texts are installed at the moment.
bool hasToolkitTranslation();

}  // namespace AppLanguage
