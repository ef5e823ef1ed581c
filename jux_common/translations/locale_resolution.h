// Choosing a catalogue edition for a locale. Only the language counts: region and script are
// ignored, so "pl_PL", "pl-DE" and "pl-Latn" all choose the Polish edition.
//
// Withdrawn ISO 639 codes need no step of their own: QLocale replaces them by the current ones
// when it parses a name ("iw" -> Hebrew, "in" -> Indonesian, "no" -> Norwegian Bokmål,
// "mo" -> Romanian, "tl" -> Filipino, "sh" -> Serbian), and QLocale::Language has no value for a
// withdrawn code, so comparing QLocale::language() always compares current codes.
#pragma once

#include <QList>
#include <QLocale>
#include <QStringList>

// True when some locale in `supported` has the language of `locale`.
bool supportsLanguage(const QList<QLocale>& supported, const QLocale& locale);

// The choice the user-interface toolkit makes for a list of preferred languages (as given by
// QLocale::uiLanguages(), e.g. "pl-PL", or as POSIX names, e.g. "pl_PL"), most preferred first:
// the first locale of `supported` whose language matches a preferred language, taking the
// preferred languages in order; the first locale of `supported` when none matches or the list is
// empty. Returns one of the locales of `supported`, which must not be empty.
QLocale resolveLocale(const QList<QLocale>& supported, const QStringList& preferredLanguages);
