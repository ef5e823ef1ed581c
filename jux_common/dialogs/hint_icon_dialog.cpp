/*
 * HintDialog shows the hint as an outlined, centred text above a single OK button that accepts the
 * dialog, and it puts focus on OK each time it is shown. HintIconDialog is an icon button whose
 * click opens a new HintDialog, parented to the icon and in its locale, that deletes itself when
 * closed.
 */
#include "jux_common/dialogs/hint_icon_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "jux_common/translations/library_translations.h"
#include "jux_common/widgets/text_widget/text_widget.h"

HintDialog::HintDialog(const QString& hint, QWidget* parent, const QLocale& locale)
    : CustomDialog(parent) {
    const TextStyle& style = theme().textStyle;
    TextWidget::Options options;
    options.fontFamily = style.family;
    options.fontSize = style.size;
    options.fontWeight = style.weight;
    options.color = style.color;
    options.outlineColor = Constants::strokeColor;
    options.outlineWidth = 2;
    options.textAlign = Qt::AlignHCenter;
    hint_ = new TextWidget(hint, options);
    hint_->setMinimumWidth(240);
    hint_->setMaximumWidth(420);
    content()->addWidget(hint_);
    QHBoxLayout* row = addButtonRow();
    ok_ = new DialogButton(LibLocalizations::of(locale).ok(), ButtonType::info, theme());
    row->addWidget(ok_);
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);
}

void HintDialog::showEvent(QShowEvent* event) {
    CustomDialog::showEvent(event);
    ok_->setFocus(Qt::OtherFocusReason);
}

HintIconDialog::HintIconDialog(const QString& hint, const QColor& color, QWidget* parent)
    : IconButtonWidget(QStringLiteral("assets/icons/help.svg"), 24, color, {}, parent),
      hint_(hint) {
    setToolTip(hint);
    connect(this, &QAbstractButton::clicked, this, [this] { openHint(); });
}

HintDialog* HintIconDialog::openHint() {
    // Each call makes a new dialog; the returned pointer must not be used once the dialog has
    // closed, since the dialog is then deleted.
    auto* dialog = new HintDialog(hint_, this, locale());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
