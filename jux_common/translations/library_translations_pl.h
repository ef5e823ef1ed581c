// LibLocalizationsPl: the Polish edition of the kit's catalogue, one immutable instance.
#pragma once

#include "jux_common/translations/library_translations.h"

class LibLocalizationsPl final : public LibLocalizations {
  public:
    static const LibLocalizationsPl& instance();

    QString ok() const override;
    QString cancel() const override;
    QString yes() const override;
    QString no() const override;

  private:
    LibLocalizationsPl() = default;
};
