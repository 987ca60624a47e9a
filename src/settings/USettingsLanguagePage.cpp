/*
 * Lists the ten languages in lvLanguage, each row carrying its language key in column 0 under
 * kLanguageRole, and greys out the ones the base class does not enable. Fill runs once, on the
 * first Enter or Store, and copies the area, the language and the default flag from the base class
 * into the controls. Choosing an enabled language unlocks the area box and sets the default box.
 * Store writes the area and the selected language back into a base class, and DefaultChosen
 * reports the default box. Without a base class, Fill only marks the page as filled.
 */
#include "settings/USettingsLanguagePage.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "settings/USettingsPage.h"
#include "settings/core/USettingRules.h"
#include "ui_UFrmAllSetting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

namespace zelt {

namespace {

// Holds the language's key name from kLanguageRows, which is compared with the base class's
// Language.
constexpr int kLanguageRole = Qt::UserRole;

// The languages in the order of the language files, with their own names.
struct TLanguageRow {
    const char* Name;
    const char* OwnName;
    const char* DesignName;
};
constexpr TLanguageRow kLanguageRows[] = {
    {"Japanese", "日本語", "日本語"},
    {"Chinese", "中文", "中国語"},
    {"Korean", "한국어", "韓国語"},
    {"English", "English", "英語"},
    {"Spanish", "Español", "スペイン語"},
    {"French", "Français", "フランス語"},
    {"German", "Deutsch", "ドイツ語"},
    {"Italian", "Italiano", "イタリア語"},
    {"Portuguese", "Português", "ポルトガル語"},
    {"Russian", "Русский", "ロシア語"},
};

TBaseClass* Base() {
    // Can be null; every caller checks.
    return Ctx().BaseClass.get();
}

bool LanguageEnabled(const QString& language) {
    const TBaseClass* base = Base();
    // Without a base class, every language counts as enabled.
    return !base || base->IsLanguageEnabled(language);
}

}  // namespace

TSettingsLanguagePage::TSettingsLanguagePage(Ui::TFrmAllSetting& form) : ui(form) {
    // The ten languages; one without its language file is shown greyed and cannot be chosen.
    QTreeWidget* list = ui.lvLanguage;
    list->setHeaderLabels({QStringLiteral("言語"), QStringLiteral("名称")});
    list->setColumnWidth(0, 200);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const TLanguageRow& l : kLanguageRows) {
        auto* item = new QTreeWidgetItem(
            list, {QString::fromUtf8(l.OwnName), QString::fromUtf8(l.DesignName)});
        const QString name = QString::fromLatin1(l.Name);
        item->setData(0, kLanguageRole, name);
        if (!LanguageEnabled(name)) {
            // Enabled but not selectable: the row cannot be chosen, yet clicks still reach the
            // selection handler, which then clears the choice.
            item->setFlags(Qt::ItemIsEnabled);
            for (int c = 0; c < 2; ++c) item->setForeground(c, kDisabledColour);
        }
    }
}

void TSettingsLanguagePage::Connect() {
    connect(ui.lvLanguage, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { lvLanguageSelectItem(item); });
    // itemClicked also fires when the clicked row is already current, which currentItemChanged
    // does not.
    connect(ui.lvLanguage, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lvLanguageSelectItem(item); });
}

void TSettingsLanguagePage::Enter() {
    // Filled only once, so later visits keep what was changed here.
    if (!FFilled) Fill();
    ui.lvLanguage->setFocus();
}

void TSettingsLanguagePage::Fill() {
    // Set before the check, so a missing base class is not looked up again on every entry.
    FFilled = true;
    const TBaseClass* base = Base();
    if (!base) return;
    QComboBox* area = ui.cboAreaProduct;
    const int entry = AreaEntryForRegion(area->count(), base->AreaProduct);
    // When the stored area has no entry, the first entry is taken; an empty box gets -1.
    area->setCurrentIndex(entry >= 0 ? entry : (area->count() > 0 ? 0 : -1));
    // When the current language is already the default, the box is checked and locked.
    ui.cbDefault->setChecked(base->DefaultLanguage == base->Language);
    ui.cbDefault->setEnabled(base->DefaultLanguage != base->Language);
    for (int i = 0; i < ui.lvLanguage->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui.lvLanguage->topLevelItem(i);
        if (item->data(0, kLanguageRole).toString() == base->Language) {
            ui.lvLanguage->setCurrentItem(item);
            item->setSelected(true);
            lvLanguageSelectItem(item);
        }
    }
}

void TSettingsLanguagePage::lvLanguageSelectItem(QTreeWidgetItem* item) {
    const TBaseClass* base = Base();
    if (!item || !base) return;
    const QString language = item->data(0, kLanguageRole).toString();
    if (!LanguageEnabled(language)) {
        // Nothing is chosen; what depends on the choice waits.
        ui.lvLanguage->clearSelection();
        ui.cbDefault->setEnabled(false);
        ui.cboAreaProduct->setEnabled(false);
        return;
    }
    ui.cboAreaProduct->setEnabled(true);
    // Choosing the default language checks and locks the box; any other language unchecks and
    // unlocks it.
    ui.cbDefault->setChecked(language == base->DefaultLanguage);
    ui.cbDefault->setEnabled(language != base->DefaultLanguage);
}

void TSettingsLanguagePage::Store(TBaseClass& base) {
    // Filling first means a page never shown writes back what the base class already held, not the
    // designed values.
    if (!FFilled) Fill();
    QComboBox* area = ui.cboAreaProduct;
    if (area->count() > 0 && area->currentIndex() >= 0)
        base.AreaProduct = AreaRegionForEntry(area->count(), area->currentIndex());
    const QList<QTreeWidgetItem*> chosen = ui.lvLanguage->selectedItems();
    // With nothing selected, for example after a greyed language was clicked, Language keeps its
    // value.
    if (!chosen.isEmpty()) base.Language = chosen.first()->data(0, kLanguageRole).toString();
}

bool TSettingsLanguagePage::DefaultChosen() const {
    return ui.cbDefault->isChecked();
}

}  // namespace zelt
