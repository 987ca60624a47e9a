#pragma once
// The language-file keys the program looks up by itself: message keys and the window items that
// code reads (or that a window must find to show its texts). Every language file must give a
// text for each of them; the language file test checks that.
//
// Code that looks up a new key adds it here, in the same change, and every language file gets
// the text. Texts that the windows take by control name (captions, hints, list entries) and the
// named texts keyed by catalogue codes (series, units, input items) are not listed: the first
// are checked with their windows, the second against the catalogue.

namespace zelt {

// Message section: every key the program passes to GetMessageText.
inline constexpr const char* LanguageMessageKeys[] = {
    // Message boxes: caption and button captions.
    "MSGMESSAGE",
    "MSGYES",
    "MSGNO",
    "MSGOK",
    "MSGCANCEL",
    // Wizard: circuit page, pad, tube, vacuum unit and valve selection, calculation.
    "MSGPLEASEINPUTMODELNO",
    "QLError1",
    "QLError2",
    "MSGCALC004",
    "MSGCALC006",
    "MSG001",
    "MSG002",
    "MSG003",
    "MSG004",
    "MSG005",
    "MSG008",
    "MSG0076",
    "MSG0077",
    "MSG0078",
    "MSG0079",
    "MSGNOPADMODEL",
    "MSGNOEJECTOR",
    "MSGNOCIRCUITEJECTOR",
    // Result page: advice sentences and the switch to calculation mode.
    "MSGCaclResult1",
    "MSGCaclResult2_1",
    "MSGCaclResult2_2",
    "MSGCaclResult2_3",
    "MSGCaclResult3",
    "MSGCaclResult4",
    "MSGGOTOCACLINFO",
    // Main window, records, export folder.
    "MSG006",
    "MSG0030",
    "MSG0031",
    "MSG0032",
    "MSG0033",
    "MSG0036",
    "MSG0038",
    // Unit buttons and typed values.
    "MSGConvertError",
    "MSG0017",
    "MSG0014",
    "UnitButtonHint",
    // Settings dialog and unit scheme editor.
    "MSG0019",
    "MSG0020",
    "MSG0021",
    "MSG0068",
    "MSGSETSAVE",
    "MSG0018",
    "MSGSETNOTSTORED",
    "MSGSETNOTSAVED",
    // Update wizard and the hand-over after it.
    "MSG0061",
    "MSG0063",
    "MSG0064",
    "MSG0065",
    "MSG0066",
    "MSG0071",
    "MSG0072",
    "MSG0075",
    "UpdateDrtv01",
    "UpdateDrtv02",
    "UpdateDrtv03",
    "UpdateDrtv04",
    // A file (System.ini, a record) could not be written.
    "MSGWRITEFAILED",
    // The catalogue is damaged.
    "MSGDBDAMAGED",
    // Data update: checks of the proxy and server fields, refused downloads.
    "MSGUPDURL",
    "MSGUPDPORT",
    "MSGUPDREFUSED",
    "MSGUPDHASH",
    "MSGUPDNOHASH",
    "MSGUPDSIGNATURE",
    "MSGUPDNOKEY",
    "MSGUPDPWDRUN",
    // Functions and help pages still to come.
    "MSGNOTAVAILABLE",
    "MSGHELPMISSING",
    // The version line, the start picture's subtitle, the whole sentences of the messages the
    // design glues around a value, quitting from the terms of use, the update of an installed
    // copy, a part of the program that cannot be loaded.
    "MSGVERSION",
    "MSGSTARTSUBTITLE",
    "MSGOUTOFRANGE",
    "MSGNOTANUMBER",
    "MSGSORTNOOUTOFRANGE",
    "MSGTERMSQUIT",
    "MSGUPDINSTALLED",
    "MSGPARTMISSING",
    "MSGPARTUPDATED",
    // The report: a printer that refused it, a name that would leave the export folder.
    "MSGPRINTFAILED",
    "MSGPLAINNAME",
};

// Messages that are printf formats taking exactly one double ("%.3f"): the supply valve's
// required sonic conductance in the result advice.
inline constexpr const char* LanguageFormatKeys[] = {"MSGCaclResult3", "MSGCaclResult4"};

// Messages that take numbered arguments, with how many: %1, %2, ... each once at least.
struct TLanguageArgumentKey {
    const char* Key;
    int Arguments;
};
inline constexpr TLanguageArgumentKey LanguageArgumentKeys[] = {
    {"MSGCALC006", 2},           // the catalogue table and the key of a missing or unusable row
    {"MSGWRITEFAILED", 1},       // the file
    {"MSGVERSION", 1},           // the program's version
    {"MSGOUTOFRANGE", 1},        // the range and its unit
    {"MSGNOTANUMBER", 1},        // the text typed
    {"MSGSORTNOOUTOFRANGE", 1},  // the range of sort numbers
    {"MSGPRINTFAILED", 1},       // the printer
};

struct TLanguageItemKey {
    const char* Window;
    const char* Item;
};

// Window section: items read with GetItemText, and items a window's code relies on after
// the texts were applied (the main window's title and mode names).
inline constexpr TLanguageItemKey LanguageItemKeys[] = {
    {"FrmMainShell", "sbClose.Hint"},
    {"FrmMainShell", "sbMin.Hint"},
    {"FrmMainShell", "sbHelp.Hint"},
    {"FrmMainShell", "sbMax.Hint"},
    {"FrmMainShell", "sbNormal.Hint"},
    {"FrmMainShell", "skbNew.Hint"},
    {"FrmMainShell", "skbNew2.Hint"},
    {"FrmMainShell", "SeriesButton.Hint"},
    {"FrmMainShell", "labMainTitle.Caption"},
    {"FrmMainShell", "LblSelect.Caption"},
    {"FrmMainShell", "LblCalculat.Caption"},
    {"FrmInfoShow", "LblInfo.Caption"},
    {"FrmInfoShow", "RbReturn.Caption"},
    {"FrmInfoShow", "RbContinue.Caption"},
    {"FrmHelp", "btnBack.Caption"},
    {"FrmHelp", "btnForward.Caption"},
    {"FrmHelp", "btnHome.Caption"},
    {"FrmHelp", "labTitle.Caption"},
    {"FrmUpdate", "btnNext.Caption0"},
    {"FrmUpdate", "btnNext.Caption1"},
    {"FrmUpdate", "btnNext.Caption2"},
    {"FrmUpdate", "btnNext.Hint0"},
    {"FrmUpdate", "btnNext.Hint1"},
    {"FrmUpdate", "btnNext.Hint2"},
    // The working window: page titles, the circuit page's hints, the ejector step's labels and
    // the navigation hints that follow the circuit.
    {"FrmActuatorSelection", "LblTitle1.Caption"},
    {"FrmActuatorSelection", "LblTitle2.Caption"},
    {"FrmActuatorSelection", "LblTitle3.Caption"},
    {"FrmActuatorSelection", "LblTitle4.Caption"},
    {"FrmActuatorSelection", "LblTitle5.Caption"},
    {"FrmActuatorSelection", "LblTitle6.Caption"},
    {"FrmActuatorSelection", "LblTitle7.Caption"},
    {"FrmActuatorSelection", "LblEJxilie1.Caption"},
    {"FrmActuatorSelection", "LblEJxilie2.Caption"},
    {"FrmActuatorSelection", "SkbNext_huilu.Hint"},
    {"FrmActuatorSelection", "SkbNext_huilu2.Hint"},
    {"FrmActuatorSelection", "SkbCancel_huilu.Hint"},
    {"FrmActuatorSelection", "SkbCancel_huilu2.Hint"},
    {"FrmActuatorSelection", "LblEJsel.Caption"},
    {"FrmActuatorSelection", "LblEJsel.Hint"},
    {"FrmActuatorSelection", "LblEJsel2.Caption"},
    {"FrmActuatorSelection", "LblEJsel2.Hint"},
    {"FrmActuatorSelection", "SkbNext_Tube.Hint"},
    {"FrmActuatorSelection", "SkbNext_Tube2.Hint"},
    {"FrmActuatorSelection", "SkbNext_Tube3.Hint"},
    {"FrmActuatorSelection", "SkbNext_EJ.Hint"},
    {"FrmActuatorSelection", "SkbNext_EJ2.Hint"},
    {"FrmActuatorSelection", "SkbReturn_VA.Hint"},
    {"FrmActuatorSelection", "SkbReturn_VA2.Hint"},
    {"FrmActuatorSelection", "Chart.Series[0].Title"},
    {"FrmActuatorSelection", "Chart.Series[1].Title"},
    {"FrmActuatorSelection", "Chart.Series[4].Title"},
    {"FrmActuatorSelection", "Chart.Series[5].Title"},
    {"FrmActuatorSelection", "Chart.LeftAxis.Title.Caption"},
    {"FrmActuatorSelection", "Chart.BottomAxis.Title.Caption"},
    {"FrmActuatorSelection", "LblSelectResult.Caption"},
    {"FrmActuatorSelection", "LblCaclResult.Caption"},
    {"FrmActuatorSelection", "LblSelectET.Caption"},
    {"FrmActuatorSelection", "LblSelectET2.Caption"},
    {"FrmActuatorSelection", "Lblxizhuoyingdashijian_out.Hint"},
    {"FrmActuatorSelection", "Lblxizhuoyingdashijian_out2.Hint"},
    {"FrmActuatorSelection", "Lblanquanlv_out.Hint"},
    {"FrmActuatorSelection", "Lblanquanlv_out2.Hint"},
    {"FrmActuatorSelection", "Lblpohuaiyingdashijian_out.Hint"},
    {"FrmActuatorSelection", "Lblpohuaiyingdashijian_out2.Hint"},
    {"FrmModelSel", "labTitle.Caption"},
    {"FrmModelSel", "LblModelNoTitle2.Caption"},
    {"FrmModelSel", "LblModelNoTitle3.Caption"},
    // The leakage reference (its title and the caption every photograph link takes), the
    // workpiece photograph's title and the lines of the result notes.
    {"FrmXieLouLiang", "labTitle.Caption"},
    {"FrmXieLouLiang", "LblCanZhao.Caption"},
    {"FrmShowMaterial", "labTitle.Caption"},
    {"FrmResultNote", "EdtCaclResultNote1.Caption"},
    {"FrmResultNote", "EdtCaclResultNote2.Caption"},
    {"FrmResultNote", "EdtCaclResultNote3.Caption"},
    {"FrmResultNote", "EdtCaclResultNote4.Caption"},
    {"FrmResultNote", "EdtCaclResultNote5.Caption"},
    {"FrmResultNote", "EdtCaclResultNote6.Caption"},
    {"FrmResultNote", "EdtCaclResultNote7.Caption"},
    {"FrmResultNote", "EdtCaclResultNote8.Caption"},
    {"FrmResultNote", "EdtCaclResultNote9.Caption"},
    // The report: the dialogs' titles, the chart's title, the preview, progress and printer
    // setup windows.
    {"FrmPrint", "Caption"},
    {"FrmSelectDir", "Caption"},
    {"FrmPrintRes", "Caption"},
    {"FrmPrintRes", "Lbltexing.Caption"},
    {"FrmPrintRes", "labProgress.Caption"},
    {"FrmPrintRes", "PrintSet.Caption"},
};

// The same for the settings dialog: its title and page names, the built-in unit schemes and
// the sales areas that the program maps to regions; the scheme name dialog's title.
inline constexpr TLanguageItemKey SettingsItemKeys[] = {
    {"FrmAllSetting", "labTitle.Caption"},       {"FrmAllSetting", "BitBtnGenaral.Caption"},
    {"FrmAllSetting", "BitBtnLanguage.Caption"}, {"FrmAllSetting", "BitBtnUnit.Caption"},
    {"FrmAllSetting", "BitBtnAbout.Caption"},    {"FrmAllSetting", "SgUnitGroup.Cells[0,1]"},
    {"FrmAllSetting", "SgUnitGroup.Cells[3,1]"}, {"FrmAllSetting", "SgUnitGroup.Cells[0,2]"},
    {"FrmAllSetting", "SgUnitGroup.Cells[3,2]"}, {"FrmAllSetting", "cboAreaProduct.Items.Count"},
    {"FrmUnitAdd", "labTitle.Caption"},
};

}  // namespace zelt
