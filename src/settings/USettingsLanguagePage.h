#pragma once
// The language page of the settings dialog: the language of the program, whether it is the
// default one, and the sales area ("Language"). It is filled from the settings in force the
// first time it is shown (or at the save, if it never was); the save takes what it shows.

#include <QObject>

class QTreeWidgetItem;

namespace Ui {
class TFrmAllSetting;
}

namespace zelt {

class TBaseClass;

class TSettingsLanguagePage : public QObject {
    Q_OBJECT

public:
    explicit TSettingsLanguagePage(Ui::TFrmAllSetting& ui);

    // Connects the page's controls, once the dialog has filled them.
    void Connect();

    // The page comes into view: filled the first time, the language list takes the focus.
    void Enter();
    // The language and area chosen go to the settings in force (the answer to save was Yes).
    void Store(TBaseClass& base);
    // The chosen language is to become the default one.
    bool DefaultChosen() const;

    // Event handlers, named as in the window's design.
    void lvLanguageSelectItem(QTreeWidgetItem* item);

private:
    void Fill();

    Ui::TFrmAllSetting& ui;
    bool FFilled = false;
};

}  // namespace zelt
