// UnsupportedLocaleError: what a catalogue lookup raises when asked for a language that has no
// edition. Both message catalogues (the kit's and the application's) raise this one type.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <stdexcept>

class UnsupportedLocaleError : public std::runtime_error {
  public:
    // `catalogue` is the catalogue's class name, e.g. u"LibLocalizations". what() (UTF-8) reads
    //   <catalogue>.delegate failed to load unsupported locale "<locale.name()>". <cause>
    // where the locale is given by QLocale::name() ("de_DE", "C", ...) and <cause> is one sentence
    // saying that the catalogue's generation is most likely at fault.
    UnsupportedLocaleError(QStringView catalogue, const QLocale& locale);

    // The catalogue's class name and the locale that was asked for.
    const QString& catalogue() const noexcept { return catalogue_; }
    const QLocale& locale() const noexcept { return locale_; }

  private:
    QString catalogue_;
    QLocale locale_;
};
