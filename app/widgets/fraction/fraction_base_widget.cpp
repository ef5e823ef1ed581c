/*
 * Builds a fraction row with no leading picture and keeps the record; shownDescription decides
 * whether a subtitle is given.
 */
#include "app/widgets/fraction/fraction_base_widget.h"

namespace {

std::optional<QString> shownDescription(const Fraction& fraction) {
    // An empty description is treated like a missing one, so no blank subtitle line appears.
    if (fraction.description && !fraction.description->isEmpty()) return fraction.description;
    return std::nullopt;
}

}  // namespace

FractionBaseWidget::FractionBaseWidget(RecordPtr<Fraction> fraction, QWidget* parent)
    : ListTileWidget(nullptr, fraction->name, shownDescription(*fraction), std::nullopt, nullptr,
                     listTileWidgetTheme(), parent),
      fraction_(std::move(fraction)) {}
