// LibLocalizationsEn: the English edition of the kit's catalogue, one immutable instance.
#pragma once

#include "jux_common/translations/library_translations.h"

class LibLocalizationsEn final : public LibLocalizations {
  public:
    static const LibLocalizationsEn& instance();

    QString ok() const override;
    QString cancel() const override;
    QString yes() const override;
    QString no() const override;

  private:
    LibLocalizationsEn() = default;
};
