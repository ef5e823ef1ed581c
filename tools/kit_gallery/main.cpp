// kit-gallery: every block and dialog of the UI kit on one scrollable page, in English and in
// Polish side by side, for review. `kit-gallery --screenshot FILE` lays the whole page out at
// once, writes it as a PNG and exits (works with QT_QPA_PLATFORM=offscreen).
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "jux_common/classes/ui/custom_page_route.h"
#include "jux_common/classes/ui/custom_scroll_behavior.h"
#include "jux_common/classes/ui/global_snack_bar/global_snack_bar.h"
#include "jux_common/classes/ui/navigator.h"
#include "jux_common/constants/constants.h"
#include "jux_common/dialogs/confirmation_dialog.h"
#include "jux_common/dialogs/hint_icon_dialog.h"
#include "jux_common/dialogs/int_input_dialog.h"
#include "jux_common/widgets/background_widget/background_widget.h"
#include "jux_common/widgets/bottom_bar_widget/bottom_bar_widget.h"
#include "jux_common/widgets/button_widget/button_widget.h"
#include "jux_common/widgets/common/svg_picture.h"
#include "jux_common/widgets/custom_progress_widget/custom_progress_widget.h"
#include "jux_common/widgets/dropdown_field_widget/dropdown_field_widget.h"
#include "jux_common/widgets/label_value_widget/label_value_widget.h"
#include "jux_common/widgets/list_tile_widget/list_tile_widget.h"
#include "jux_common/widgets/markdown_widget/markdown_widget.h"
#include "jux_common/widgets/menu_item_widget/menu_item_widget.h"
#include "jux_common/widgets/message_widget/message_widget.h"
#include "jux_common/widgets/screen_widget/screen_widget.h"
#include "jux_common/widgets/text_field_widget/text_field_widget.h"
#include "jux_common/widgets/text_widget/text_widget.h"

namespace {

// One text in the column's language.
struct Words {
    // Fixed per column: every call on this object returns the Polish text when true and the
    // English text when false.
    bool polish;
    // Takes both texts at each call site, so one builder function produces both columns and their
    // content cannot drift apart.
    QString operator()(const char* english, const char* polishText) const {
        return QString::fromUtf8(polish ? polishText : english);
    }
};

// The bag icon as the screens draw it: the fill tinted with the bag's colour, the outline over it.
QWidget* bagIcon(const QColor& color, int size = 40) {
    // The box has no layout: both SvgWidgets are children at its origin with the box's size, and
    // the outline, created second, is stacked over the tinted fill.
    auto* box = new QWidget;
    box->setFixedSize(size, size);
    new SvgWidget("assets/icons/bbag.svg", QSize(size, size), color, box);
    new SvgWidget("assets/icons/bag.svg", QSize(size, size), std::nullopt, box);
    return box;
}

// A picture of a dialog as it shows, taken without putting it on the screen.
QLabel* dialogPicture(QDialog* dialog) {
    // With WA_DontShowOnScreen, show() polishes and lays the dialog out without a visible window,
    // so grab() below captures it as a user would see it.
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    dialog->show();
    dialog->adjustSize();
    auto* label = new QLabel;
    label->setPixmap(dialog->grab());
    label->setAttribute(Qt::WA_TranslucentBackground);
    dialog->hide();
    // deleteLater frees the dialog once control is back in the event loop; the label already holds
    // the pixmap, so the picture outlives the dialog.
    dialog->deleteLater();
    return label;
}

// A swatch of the palette: the colour and its name.
class Swatch : public QWidget {
  public:
    Swatch(const QString& name, const QColor& color) : name_(name), color_(color) {
        setFixedSize(168, 30);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(color_);
        // A 23-pixel square; the half-pixel offsets put the 1-pixel border on whole pixels, and
        // 3.5 + 23 + 3.5 = 30 centres it in the height.
        painter.drawRoundedRect(QRectF(0.5, 3.5, 23, 23), 4, 4);
        painter.setPen(Constants::darkSubtitleColor);
        painter.setFont(TextStyle{"agency", 15, QFont::Normal, {}}.font());
        // The name starts at x 30, a few pixels right of the square, and fills the rest of the
        // width, centred vertically.
        painter.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignVCenter, name_);
    }

  private:
    QString name_;
    QColor color_;
};

// A 26-point section title with 12 pixels of margin above it, so each section is set apart from
// the block before it.
QWidget* heading(const QString& text) {
    TextWidget::Options options;
    options.fontSize = 26;
    auto* widget = new TextWidget(text, options);
    widget->setContentsMargins(0, 12, 0, 0);
    return widget;
}

QWidget* caption(const QString& text) {
    return TextWidget::plain(text, {"agency", 16, QFont::Normal, Constants::darkSubtitleColor});
}

// Lays the widgets out left to right at their natural width; the trailing stretch takes the spare
// width so they stay packed at the left.
QWidget* row(const QList<QWidget*>& widgets, int spacing = 8) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    layout->addStretch(1);
    return box;
}

// Stacks the widgets top to bottom without a trailing stretch; callers that need the blocks held
// at the top add a spacer themselves, as languageColumn does.
QWidget* column(const QList<QWidget*>& widgets, int spacing = 8) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return box;
}

// The blocks of one language.
QWidget* languageColumn(bool polish) {
    // Every text below comes from w, so this function builds the English column when polish is
    // false and the Polish one when it is true.
    const Words w{polish};
    QList<QWidget*> items;
    items << heading(w("English", "Polski"));

    items << caption("TextWidget");
    TextWidget::Options big;
    big.fontSize = 30;
    // The Polish sample holds all nine Polish letters with diacritics, which shows whether the
    // font draws each of them at large size.
    items << new TextWidget(w("Waste collection", "Zażółć gęślą jaźń"), big);
    items << new TextWidget(w("Outlined title, size 22", "Tytuł z obrysem, rozmiar 22"));
    TextWidget::Options small;
    small.fontSize = 12;
    TextWidget::Options tiny;
    tiny.fontSize = 6;
    TextWidget::Options flat;
    flat.outlineWidth = 0;
    // Each Options copy changes a single field from the defaults used on the line above: size 12,
    // size 6, or outline width 0.
    items << row({new TextWidget(w("size 12: outline 2", "rozmiar 12: obrys 2"), small),
                  new TextWidget(w("size 6", "rozmiar 6"), tiny),
                  new TextWidget(w("width 0", "szerokość 0"), flat)});

    items << caption("ButtonWidget");
    items << row({new ButtonWidget(w("Save", "Zapisz"), ButtonType::positive, [] {}),
                  new ButtonWidget(w("Delete", "Usuń"), ButtonType::negative, [] {}),
                  new ButtonWidget(w("Details", "Szczegóły"), ButtonType::info, [] {}),
                  new ButtonWidget(w("Disabled", "Wyłączony"), ButtonType::positive, {})});

    items << caption("TextFieldWidget");
    TextFieldWidget::Options email;
    email.label = w("Email address", "Adres e-mail");
    email.initialValue = "jan.kowalski@example.pl";
    email.keyboard = KeyboardKind::email;
    email.prefixIcon = "assets/icons/email.svg";
    email.suffix = new HintIconDialog(w("The email address associated with your account.",
                                        "Adres e-mail, na którym zarejestrowane jest konto."));
    items << new TextFieldWidget(email);
    TextFieldWidget::Options password;
    password.label = w("Password", "Hasło");
    password.initialValue = "secret";
    password.obscured = true;
    password.prefixIcon = "assets/icons/lock.svg";
    password.suffix = new HintIconDialog(
        w("The password for your registered account.", "Hasło do zarejestrowanego konta."));
    items << new TextFieldWidget(password);
    TextFieldWidget::Options hour;
    hour.label = w("Hour", "Godzina");
    hour.initialValue = "23";
    hour.keyboard = KeyboardKind::number;
    // digitsOnly filters typed input; the validator then checks the range, since a digits-only
    // text can still hold any number.
    hour.inputFilters = {InputFilter::digitsOnly()};
    // Returns the range message for values outside 6..22 and nullopt otherwise; toInt yields 0 for
    // an empty or unreadable text, so those fail as well.
    hour.validator = [w](const QString& text) -> std::optional<QString> {
        const int value = text.toInt();
        if (value < 6 || value > 22) return w("Allowed range is 6-22.", "Możliwy zakres to 6-22.");
        return std::nullopt;
    };
    auto* hourField = new TextFieldWidget(hour);
    // Validating at once puts the field in its error state for the picture: the initial 23 is
    // above 22, so the range message shows.
    hourField->validate();
    items << hourField;
    TextFieldWidget::Options icon;
    icon.label = w("Location icon", "Ikona lokalizacji");
    icon.initialValue =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"\n"
        "     viewBox=\"0 0 24 24\"><path d=\"M12 2 L22 22 H2 Z\"/></svg>";
    icon.maxLines = 3;
    items << new TextFieldWidget(icon);
    TextFieldWidget::Options disabled;
    disabled.label = w("Name (disabled)", "Nazwa (wyłączone)");
    disabled.initialValue = w("Read only", "Tylko do odczytu");
    disabled.enabled = false;
    items << new TextFieldWidget(disabled);

    items << caption("DropdownFieldWidget");
    DropdownFieldWidget::Options choice;
    choice.label = w("Number of days", "Liczba dni");
    // Eight choices, the texts 0 to 7; current 1 selects the second entry, the text 1.
    for (int i = 0; i <= 7; ++i) choice.choices << QString::number(i);
    choice.current = 1;
    // Maps an index to the shown text, e.g. index 2 shows 2 day(s) before in English, while the
    // choice list keeps the bare number.
    choice.shownChoice = [w](int index) {
        return QString::number(index) + " " + w("day(s) before", "dni przed");
    };
    items << new DropdownFieldWidget(choice);

    items << caption("LabelValueWidget");
    // Gives each LabelValueWidget a 56-pixel height and a dark panel at 40% opacity, so its
    // alignment option is visible inside a box of known size.
    auto labelBox = [](QWidget* widget) {
        widget->setFixedHeight(56);
        return new BackgroundWidget(widget, backgroundWidgetTheme().copyWith(
                                                withOpacity(Constants::darkBackgroundColor, 0.4)));
    };
    items << labelBox(new LabelValueWidget(w("Next collection:", "Najbliższy odbiór:"),
                                           QString("2026-12-18"), LabelValueStyle::horizontal,
                                           StyleAlignment::centerLeft));
    items << labelBox(new LabelValueWidget(w("Location", "Lokalizacja"), QString("Wólka Żółta"),
                                           LabelValueStyle::vertical, StyleAlignment::bottomRight));
    items << labelBox(new LabelValueWidget(w("Label without value", "Etykieta bez wartości"),
                                           std::nullopt, LabelValueStyle::horizontal,
                                           StyleAlignment::center));

    items << caption("ListTileWidget");
    // Here the fourth argument is std::nullopt and the fifth a trailing edit icon; the next tile
    // sets the fourth and leaves out the fifth.
    items << new BackgroundWidget(new ListTileWidget(
        bagIcon(QColor(0xFF, 0xEB, 0x3B)), w("Plastic and metal", "Metale i tworzywa sztuczne"),
        w("Yellow bag", "Żółty worek"), std::nullopt,
        new SvgWidget("assets/icons/edit_bag.svg", QSize(24, 24), Constants::darkIconColor)));
    items << new BackgroundWidget(new ListTileWidget(
        bagIcon(QColor(0x43, 0xA0, 0x47)), w("Glass", "Szkło"), w("Green bag", "Zielony worek"),
        TextStyleOverride{std::nullopt, 16, std::nullopt, std::nullopt}));

    items << caption("MenuItemWidget");
    items << new MenuItemWidget("assets/icons/next.svg", w("Next terms", "Kolejne terminy"), [] {});
    items << new MenuItemWidget("assets/icons/previous.svg",
                                w("Previous terms", "Poprzednie terminy"), [] {});
    items << new MenuItemWidget("assets/icons/bag.svg", w("How to segregate", "Jak segregować"),
                                [] {});
    items << new MenuItemWidget("assets/icons/settings.svg", w("Settings", "Ustawienia"), [] {});
    items << new MenuItemWidget("assets/icons/admin_tools.svg",
                                w("Administrative tools", "Narzędzia administracyjne"), [] {});

    items << caption("MessageWidget");
    items << new MessageWidget(w("No collection schedule is available for your location.",
                                 "Brak harmonogramu odbioru dla Twojej lokalizacji."));

    items << caption("BackgroundWidget (copyWith)");
    // copyWith starts from the default background theme and swaps in the two given colours, a 90%
    // opaque blue and a near-black.
    items << new BackgroundWidget(
        TextWidget::plain(w("A panel in the term colour", "Panel w kolorze terminu"),
                          {"agency", 18, QFont::Normal, Qt::white}),
        backgroundWidgetTheme().copyWith(withOpacity(QColor(0x1E, 0x88, 0xE5), 0.9),
                                         QColor(0x21, 0x21, 0x21)));

    items << caption("BottomBarWidget");
    // Four items: two with icon and action, a third with no callback, which gives it its Disabled
    // label, and a fourth with a label and action but no icon.
    items << new BottomBarWidget(
        {new BottomBarItemWidget(w("Log out", "Wyloguj"), QString("assets/icons/logout.svg"),
                                 std::nullopt, [] {}),
         new BottomBarItemWidget(w("Privacy policy", "Polityka prywatności"),
                                 QString("assets/icons/policy.svg"), std::nullopt, [] {}),
         new BottomBarItemWidget(w("Disabled", "Wyłączony"), QString("assets/icons/add_bag.svg")),
         new BottomBarItemWidget(w("Label only", "Sama etykieta"), std::nullopt, std::nullopt,
                                 [] {})});

    items << caption("CustomProgressWidget");
    auto* progress = new CustomProgressWidget(w("Loading...", "Ładowanie..."));
    progress->setFixedHeight(440);
    items << progress;

    items << caption(w("Dialogs", "Okna dialogowe"));
    const QLocale locale(polish ? QLocale::Polish : QLocale::English);
    // Built with no parent and handed to dialogPicture, which snapshots the dialog and schedules
    // its deletion; only the picture stays in the column.
    items << dialogPicture(new ConfirmationDialog(
        w("Are you sure you want to delete your account and all associated data?",
          "Czy na pewno chcesz usunąć swoje konto i wszystkie powiązane z nim dane?"),
        nullptr, locale));
    items << dialogPicture(new HintDialog(
        w("The hour (without minutes) when the notification should appear. Allowed range is "
          "6-22.",
          "Godzina (bez minut), o której ma się pojawić powiadomienie. Możliwy zakres to 6-22."),
        nullptr, locale));
    items << dialogPicture(new IntInputDialog(
        w("Number of bags", "Liczba worków"),
        w("How many bags did you put out?", "Ile worków zostało wystawionych?"), nullptr, locale));
    // Room at the foot for the snack bar, so that it covers no block in the picture.
    items << heightSeparator(120);
    auto* box = column(items, 10);
    // An expanding spacer at the end keeps the blocks at the top when the column is taller than
    // its content, e.g. when the other language's column is longer.
    box->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return box;
}

// A small navigator of two screens: "Open" pushes the second with the page transition, its back
// arrow or "Close" pops it. The picture shows the transition held at half its time.
Navigator* transitionDemo() {
    auto* navigator = new Navigator;
    navigator->setFixedSize(520, 300);
    // Builds a ScreenWidget whose header is a title-only tile and whose body centres one button
    // between two stretches; the button comes back so the caller can set its action.
    auto makePage = [navigator](const QString& title, const QString& action, bool opens) {
        auto* body = new QWidget;
        auto* layout = new QVBoxLayout(body);
        layout->addStretch(1);
        // The open button is an info button, the close button a negative one; neither has an
        // action until the caller sets it.
        auto* button =
            new ButtonWidget(action, opens ? ButtonType::info : ButtonType::negative, {});
        layout->addWidget(button, 0, Qt::AlignCenter);
        layout->addStretch(1);
        auto* screen = new ScreenWidget(new ListTileWidget(nullptr, title), body);
        return std::pair<ScreenWidget*, ButtonWidget*>(screen, button);
    };
    auto [first, open] = makePage("CustomPageRoute", "Open / Otwórz", true);
    // Each press builds a fresh second page; makePage is captured by value because this lambda
    // runs after transitionDemo has returned.
    open->setOnPressed([navigator, makePage] {
        auto [second, close] = makePage("Second page / Druga strona", "Close / Zamknij", false);
        close->setOnPressed([navigator] { navigator->pop(); });
        navigator->push(second);
    });
    navigator->push(first);
    // main looks this navigator up by this object name to open the second page and hold the
    // transition for the screenshot.
    navigator->setObjectName("transitionDemo");
    return navigator;
}

QWidget* sharedSection() {
    QList<QWidget*> items;
    items << heading("Constants");
    auto* swatches = new QWidget;
    auto* grid = new QGridLayout(swatches);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    const QList<std::pair<const char*, QColor>> colors = {
        {"lightBackgroundColor", Constants::lightBackgroundColor},
        {"darkBackgroundColor", Constants::darkBackgroundColor},
        {"lightForegroundColor", Constants::lightForegroundColor},
        {"darkForegroundColor", Constants::darkForegroundColor},
        {"lightTitleColor", Constants::lightTitleColor},
        {"darkTitleColor", Constants::darkTitleColor},
        {"lightSubtitleColor", Constants::lightSubtitleColor},
        {"darkSubtitleColor", Constants::darkSubtitleColor},
        {"lightGreyColor", Constants::lightGreyColor},
        {"darkGreyColor", Constants::darkGreyColor},
        {"lightInfoColor", Constants::lightInfoColor},
        {"darkInfoColor", Constants::darkInfoColor},
        {"lightPositiveColor", Constants::lightPositiveColor},
        {"darkPositiveColor", Constants::darkPositiveColor},
        {"lightNegativeColor", Constants::lightNegativeColor},
        {"darkNegativeColor", Constants::darkNegativeColor},
        {"lightWarningColor", Constants::lightWarningColor},
        {"lightPrefixColor", Constants::lightPrefixColor},
        {"darkPrefixColor", Constants::darkPrefixColor},
        {"lightSufixColor", Constants::lightSufixColor},
        {"darkSufixColor", Constants::darkSufixColor},
        {"darkValidationTextColor", Constants::darkValidationTextColor},
        {"darkErrorTextColor", Constants::darkErrorTextColor},
        {"darkErrorBackground", Constants::darkErrorBackground},
        {"darkFrameColor", Constants::darkFrameColor},
        {"strokeColor", Constants::strokeColor},
    };
    // Entry i goes to row i / 5, column i % 5, so the 26 colours fill five full rows and put the
    // last one alone on a sixth.
    for (int i = 0; i < colors.size(); ++i) {
        grid->addWidget(new Swatch(colors[i].first, colors[i].second), i / 5, i % 5);
    }
    items << swatches;

    items << heading("Icons");
    const QStringList icons = {
        "bag",       "bbag",         "bags",      "add_bag",      "edit_bag",      "calendar",
        "next",      "previous",     "settings",  "admin_tools",  "yes",           "no",
        "fractions", "add_fraction", "locations", "add_location", "edit_location", "add_terms",
        "users",     "save",         "policy",    "logout",       "delete",        "person",
        "email",     "lock",         "help",      "back",         "dropdown"};
    auto* iconGrid = new QWidget;
    auto* iconLayout = new QGridLayout(iconGrid);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->setSpacing(4);
    for (int i = 0; i < icons.size(); ++i) {
        const QString name = icons[i];
        // The bag name uses the two-layer bagIcon tinted blue; every other icon is one SvgWidget
        // tinted with darkSubtitleColor.
        QWidget* picture =
            name == "bag"
                ? bagIcon(QColor(0x42, 0xA5, 0xF5), 40)
                : new SvgWidget("assets/icons/" + name + ".svg", QSize(40, 40),
                                name == "bag"
                                    ? std::nullopt
                                    : std::optional<QColor>(Constants::darkSubtitleColor));
        auto* label = TextWidget::plain(
            name, {"agency", 15, QFont::Normal, Constants::darkSubtitleColor}, Qt::AlignHCenter);
        auto* cell = column({picture, label}, 2);
        cell->layout()->setAlignment(picture, Qt::AlignHCenter);
        // Icon i goes to row i / 10, column i % 10, so the 29 names take rows of 10, 10 and 9.
        iconLayout->addWidget(cell, i / 10, i % 10);
    }
    items << iconGrid;

    items << heading("CustomPageRoute");
    items << transitionDemo();

    items << heading("MarkdownWidget");
    auto* markdown = new MarkdownWidget;
    markdown->setFixedHeight(420);
    items << markdown;
    return column(items, 8);
}

// Builds the whole page: the shared section on top, then the English and Polish columns side by
// side, all in one vertical scroll area set between a title tile and a bottom bar.
QWidget* galleryPage() {
    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 0, 16, 8);
    layout->setSpacing(8);
    layout->addWidget(sharedSection());
    auto* languages = new QWidget;
    auto* pair = new QHBoxLayout(languages);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(24);
    // Equal stretch factors give the two language columns the same width, so matching blocks sit
    // side by side for comparison.
    pair->addWidget(languageColumn(false), 1);
    pair->addWidget(languageColumn(true), 1);
    layout->addWidget(languages);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and with the horizontal bar always off, a narrow
    // window squeezes the columns instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport, the content and the scroll area's Window colour are all left transparent, so
    // the scroll area paints no background over what lies behind it.
    scroll->viewport()->setAutoFillBackground(false);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    scroll->setPalette(palette);
    CustomScrollBehavior::apply(scroll);

    auto* title = new ListTileWidget(bagIcon(QColor(0x66, 0xBB, 0x6A)), "KIT GALLERY",
                                     QString("VarN UI kit · English / Polski"));
    auto* bottom = new BottomBarWidget(
        {new BottomBarItemWidget("Policy", QString("assets/icons/policy.svg"), std::nullopt, [] {}),
         new BottomBarItemWidget("Settings", QString("assets/icons/settings.svg"), std::nullopt,
                                 [] {})});
    // main static-casts the returned page to ScreenWidget and its body to QScrollArea for the
    // screenshot, so this must stay a ScreenWidget whose body is the scroll area.
    auto* screen = new ScreenWidget(title, scroll, bottom);
    screen->setObjectName("gallery");
    return screen;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kit-gallery");
    QCommandLineParser parser;
    parser.setApplicationDescription("Every block and dialog of the VarN UI kit on one page.");
    parser.addHelpOption();
    QCommandLineOption screenshot("screenshot", "Write the whole page to FILE as PNG and exit.",
                                  "FILE");
    parser.addOption(screenshot);
    parser.process(app);
    CustomScrollBehavior::install(&app);

    Navigator navigator;
    navigator.setWindowTitle("VarN kit gallery");
    GlobalSnackBar::key().attach(&navigator);
    navigator.resize(1180, 900);
    QWidget* page = galleryPage();
    navigator.push(page);

    if (parser.isSet(screenshot)) {
        // WA_DontShowOnScreen lets show() lay out and polish the window without displaying it,
        // which also works on the offscreen platform.
        navigator.setAttribute(Qt::WA_DontShowOnScreen);
        navigator.show();
        // Tall enough for the whole page, so that the picture shows everything at once.
        auto* screen = static_cast<ScreenWidget*>(page);
        auto* scroll = static_cast<QScrollArea*>(screen->body());
        // Height of the content at the viewport's width: heightForWidth when the layout offers
        // one, since it returns -1 otherwise, else the size hint's height.
        const int content = scroll->widget()->heightForWidth(scroll->viewport()->width()) > 0
                                ? scroll->widget()->heightForWidth(scroll->viewport()->width())
                                : scroll->widget()->sizeHint().height();
        // Everything outside the viewport; e.g. a 900-pixel window with a 700-pixel viewport has
        // 200 of chrome, so 5000 of content gives a 5200-pixel window.
        const int chrome = navigator.height() - scroll->viewport()->height();
        navigator.resize(navigator.width(), content + chrome);
        // Activating the layout and running the event loop once applies the new height before the
        // demo is driven and the page grabbed.
        page->layout()->activate();
        QApplication::processEvents();
        // The page transition held at half its time: the second page at half size.
        if (auto* demo = page->findChild<Navigator*>("transitionDemo")) {
            // The first ButtonWidget under the current page is Open; clicking it runs its
            // onPressed, which pushes the second page.
            auto* open = demo->currentPage()->findChild<ButtonWidget*>();
            if (open) open->click();
            // If the navigator reports a running route, its progress is held at 0.5, so the
            // picture shows the transition halfway.
            if (CustomPageRoute* route = demo->transition()) route->setProgress(0.5);
        }
        GlobalSnackBar::show(&navigator,
                             "The snack bar shows one message at a time.\\n"
                             "Pasek komunikatów pokazuje jeden komunikat naraz.");
        QApplication::processEvents();
        const QString file = parser.value(screenshot);
        // grab renders the whole window, hidden as it is, at the height set above.
        const QPixmap picture = navigator.grab();
        if (!picture.save(file)) {
            qCritical("kit-gallery: cannot write %s", qPrintable(file));
            return 1;
        }
        qInfo("kit-gallery: wrote %s (%dx%d)", qPrintable(QDir(file).absolutePath()),
              picture.width(), picture.height());
        return 0;
    }
    navigator.show();
    // Shows the welcome message 600 ms after start, once the window is up; capturing navigator by
    // reference holds because it lives until exec returns.
    QTimer::singleShot(600, &navigator, [&navigator] {
        GlobalSnackBar::show(&navigator, "Welcome to the kit gallery.\\nWitamy w galerii.");
    });
    return QApplication::exec();
}
