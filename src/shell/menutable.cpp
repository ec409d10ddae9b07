/*
 * Keeps the fixed texts and structure of the main window as tables: menus, tab captions, left
 * panel layout, dial windows and web addresses. Each table is a function-local static, built on
 * the first call and handed out by reference or pointer, so callers may hold on to what they get
 * while the program runs. Menu rows join their menu by its name string, and lookups scan the table
 * and answer nullptr when nothing fits. The small caption functions build their text from these
 * rows and their arguments at each call.
 */
#include "shell/menutable.h"
#include "shell/windownames.h"

namespace shell {

namespace {
// One-letter names keep a table row on one line. The action decides how the target is read: S rows
// have none, W rows hold a window name and C rows a command name.
constexpr auto S = MenuAction::Separator;
constexpr auto W = MenuAction::Window;
constexpr auto C = MenuAction::Command;

// The Help menu's two site items show their addresses as captions.
constexpr const char16_t* kBrandSite = u"https://www.velmar.example/";
// Both address constants are used twice, as Help captions and in MakerWebPages, so an edit here
// changes the caption and the page entry together.
constexpr const char16_t* kSite = u"https://software.velmar.example/";
}  // namespace

// The name is the key that MenuItem::menu repeats as text. The compiler does not link the two, so
// renaming a menu here means renaming it in each of its item rows as well.
const std::vector<MenuDef>& MainMenuDefs() {
    static const std::vector<MenuDef> defs = {
        {"mnuFile", u"แฟ้ม"},
        {"mnuAnalysis", u"วิเคราะห์"},
        {"mnuTool", u"เครื่องมือ"},
        {"mnuHelp", u"ช่วยเหลือ"},
        {"mnuHide", u"ShortCut Keys"},
    };
    return defs;
}

// The index is written out in each row and runs from 0 without gaps inside a menu, separators
// included. Inserting a row in the middle renumbers the rest, and the rules that name items by
// number, such as AnalysisItemTakesMark, must then move with them.
const std::vector<MenuItem>& MainMenuItems() {
    // The two optional flags at the end of a row are hidden, then modal. Both are bool, so a swap
    // still compiles. Analysis 31, Tool 11 and Tool 17 set hidden; Tool 16 passes false, true
    // because it is modal but not hidden.
    static const std::vector<MenuItem> items = {
        {"mnuFile", 0, u"ข้อมูลใหม่", "Ctrl+N", C, "NewChart"},
        {"mnuFile", 1, u"เปิดดวงจาก Session", nullptr, C, "LoadSession"},
        {"mnuFile", 2, u"-", nullptr, S, nullptr},
        {"mnuFile", 3, u"เปิดแฟ้มข้อมูล", "Ctrl+D", C, "OpenDataTab"},
        {"mnuFile", 4, u"บันทึกแฟ้มข้อมูล", "Ctrl+S", C, "SaveData"},
        {"mnuFile", 5, u"-", nullptr, S, nullptr},
        {"mnuFile", 6, u"ดึงข้อมูลล่าสุดจากการใช้ครั้งก่อน", "Ctrl+L", C, "LoadRecentList"},
        {"mnuFile", 7, u"ล้างข้อมูลล่าสุด", nullptr, C, "ClearRecentList"},
        {"mnuFile", 8, u"-", nullptr, S, nullptr},
        {"mnuFile", 9, u"ดวงผู้ที่เกิดวันนี้", "Ctrl+B", C, "ListBornToday"},
        {"mnuFile", 10, u"สลับดวงกำเนิด-ดวงจร", "Ctrl+U", C, "SwapCharts"},
        {"mnuFile", 11, u"-", nullptr, S, nullptr},
        {"mnuFile", 12, u"ปิดโปรแกรม", "Ctrl+Q", C, "ExitProgram"},

        {"mnuAnalysis", 0, u"ดาวเด่นในดวง - Aspect Dominance", nullptr, W, windows::frmDominance.data()},
        {"mnuAnalysis", 1, u"สมการดาว - Formular Listing", nullptr, W, windows::frmMidpoint.data()},
        {"mnuAnalysis", 2, u"ตั้งปัจจัยเป็นแขนดาว(ศูนย์รังสี)", nullptr, W, windows::frmMidpointBirth.data()},
        {"mnuAnalysis", 3, u"วิเคราะห์ความสัมพันธ์ของ 2 ปัจจัย", nullptr, W, windows::frmBirthAnalysis.data()},
        {"mnuAnalysis", 4, u"ตารางรวมการวิเคราะห์โค้งสุริยาตร์รายวัน", nullptr, W, windows::frmDailyArc.data()},
        {"mnuAnalysis", 5, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 6, u"สมการดาวเฉพาะของเจ้าชะตา", "Ctrl+M", W, windows::frmMidpointPersonal.data()},
        {"mnuAnalysis", 7, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 8, u"Ar/Br=Bv (ครึ่งโค้ง)", nullptr, W, windows::frmFormula.data()},
        {"mnuAnalysis", 9, u"Ar=Bv (เต็มโค้ง)", nullptr, W, windows::frmArBv.data()},
        {"mnuAnalysis", 10, u"Ar=Br/Bv , Ar/Av=Br (2 เท่าของโค้ง)", nullptr, W, windows::frmArBrBv.data()},
        {"mnuAnalysis", 11, u"Pr=Av/Bv (จุดเจ้าชะตา=ศูนย์รังสีจร)", nullptr, W, windows::frmBornAvBv.data()},
        {"mnuAnalysis", 12, u"Ar/Br=Pv (ศูนย์รังสี=จุดเจ้าชะตาจร)", nullptr, W, windows::frmArBrArc.data()},
        {"mnuAnalysis", 13, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 14, u"Ar/Br= -Av or -Bv", nullptr, W, windows::frmArBrMinus.data()},
        {"mnuAnalysis", 15, u"-Pr=Av/Bv", nullptr, W, windows::frmBornAvBvM.data()},
        {"mnuAnalysis", 16, u"Ar/Br=-Pv", nullptr, W, windows::frmArBrArcM.data()},
        {"mnuAnalysis", 17, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 18, u"Ar=Bv, -Ar=Bv, Ar=-Bv", nullptr, W, windows::frmArBvMinus.data()},
        {"mnuAnalysis", 19, u"Ar/Br=Bv,Ar=Bv,Ar=Br/Bv", nullptr, W, windows::frmFormulaArBv.data()},
        {"mnuAnalysis", 20, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 21, u"ค้นหาวันสำคัญจากสมการอาทิตย์", nullptr, W, windows::frmImportantDay.data()},
        {"mnuAnalysis", 22, u"Reciprocal , SameAs Pictures", nullptr, W, windows::frmSameAs.data()},
        {"mnuAnalysis", 23, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 24, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 25, u"อ่านข้อมูลสมการกำหนดเองไปหน้าแสดงข้อมูล", nullptr, C, "PointReport"},
        {"mnuAnalysis", 26, u"อ่านข้อมูลสมการกำหนดเองไป Browser", nullptr, C, "WriteSpecialPointListingHtml"},
        {"mnuAnalysis", 27, u"อ่านข้อมูลทุกปัจจัยไปหน้าแสดงข้อมูล", nullptr, C, "ListAllFactors0"},
        {"mnuAnalysis", 28, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 29, u"-", nullptr, S, nullptr},
        {"mnuAnalysis", 30, u"รวมพระเคราะห์สนธิที่แสดงผลตามอายุขัย", nullptr, C, "ListAllFactors3"},
        {"mnuAnalysis", 31, u"อ่านข้อมูลจากตารางสมการชั่วคราว", nullptr, C, "MemoFormulaReport", true},

        {"mnuTool", 0, u"Copy รูปภาพดวง", "Ctrl+P", C, "CaptureChart"},
        {"mnuTool", 1, u"Copy ภาพหน้าจอโปรแกรม", "Ctrl+O", C, "CaptureMainWindow"},
        {"mnuTool", 2, u"-", nullptr, S, nullptr},
        {"mnuTool", 3, u"เครื่องมือช่วยคำนวณสมการ", "Ctrl+R", W, windows::frmDialTool.data()},
        {"mnuTool", 4, u"-", nullptr, S, nullptr},
        {"mnuTool", 5, u"สำรองข้อมูล", nullptr, C, "Backup"},
        {"mnuTool", 6, u"กู้ข้อมูลเดิมกลับมา", nullptr, C, "Restore"},
        {"mnuTool", 7, u"-", nullptr, S, nullptr},
        {"mnuTool", 8, u"ตั้งค่าตัวเลือก", nullptr, W, windows::frmOption.data()},
        {"mnuTool", 9, u"-", nullptr, S, nullptr},
        {"mnuTool", 10, u"ผูกดวงอาทิตย์จรประจำวัน", nullptr, C, "ListDailySunPictures"},
        {"mnuTool", 11, u"ส่งคำแปล A/B ที่เลือกไป HTML", nullptr, C, "ExportMeaningsHtml", true},
        {"mnuTool", 12, u"Midpoint Tree จุดเจ้าชะตา Browser", nullptr, C, "WritePersonalListingHtml0"},
        {"mnuTool", 13, u"Midpoint Tree 22 ปัจจัย Browser", nullptr, C, "WritePersonalListingHtml1"},
        {"mnuTool", 14, u"Midpoint Table 45 องศา Browser", nullptr, C, "WritePersonalListingHtml2"},
        {"mnuTool", 15, u"-", nullptr, S, nullptr},
        {"mnuTool", 16, u"นำเข้าและส่งออกข้อมูล", nullptr, W, windows::frmDatabase.data(), false, true},
        {"mnuTool", 17, u"AspectToday", nullptr, C, "ListAspectToday", true},

        {"mnuHelp", 0, u"เกี่ยวกับ", nullptr, C, "About"},
        {"mnuHelp", 1, u"เปิดไฟล์คู่มือ", nullptr, C, "OpenManual"},
        {"mnuHelp", 2, u"-", nullptr, S, nullptr},
        {"mnuHelp", 3, u"-", nullptr, S, nullptr},
        {"mnuHelp", 4, kBrandSite, nullptr, C, "OpenBrandSite"},
        {"mnuHelp", 5, kSite, nullptr, C, "OpenSite"},
        {"mnuHelp", 6, u"Facebook : Velmar Software", nullptr, C, "OpenSocialPage"},
        {"mnuHelp", 7, u"Download Update", nullptr, C, "OpenDownloadPage"},
        {"mnuHelp", 8, u"Check for new version", nullptr, C, "CheckForNewVersion"},
        {"mnuHelp", 9, u"-", nullptr, S, nullptr},
        {"mnuHelp", 10, u"สุมตัวอย่างอ่านคำแปลสมการ", nullptr, W, windows::frmRandomMean.data()},
        {"mnuHelp", 11, u"-", nullptr, S, nullptr},
        {"mnuHelp", 12, u"เปิดหน้าต่างสมการครบวงจร", "Ctrl+K", W, windows::frmMemo.data()},
        {"mnuHelp", 13, u"เปิดหน้าต่างสมการดาวชั่วคราว", "Ctrl+Y", W, windows::frmMemoFormula.data()},
        {"mnuHelp", 14, u"-", nullptr, S, nullptr},
        {"mnuHelp", 15, u"-", nullptr, S, nullptr},
        {"mnuHelp", 16, u"อ่านสมการ FreeStyle จากไฟล์", nullptr, C, "LoadFreestyleFile"},
        {"mnuHelp", 17, u"บันทึกสมการ FreeStyle ลงไฟล์", nullptr, C, "SaveFreestyleFile"},

        {"mnuHide", 0, u"เปิดหน้า Tap A/B", "Ctrl+W", C, "ShowPictureResultTab"},
        {"mnuHide", 1, u"ตั้งสถานที่จร=กำเนิด", nullptr, C, "TransitPlaceFromNatal"},
        {"mnuHide", 2, u"ดาวจรสัมพันธ์ดาวกำเนิด", "F9", C, "FindTransitHit"},
        {"mnuHide", 3, u"ดาวย้ายราศี", "Ctrl+F9", C, "NextSignIngress"},
        {"mnuHide", 4, u"Save สมการเฉพาะเจ้าชะตา", "Ctrl+E", C, "SavePersonal"},
        {"mnuHide", 5, u"ซ่อนปัจจัย MC,AS,MO", "Ctrl+Ins", C, "ToggleMcAsMo"},
    };
    return items;
}

// Matches the stored index, not the position in the table. For example, "mnuHide" with 2 gives the
// F9 row, while "mnuHelp" with 18 gives nullptr because that menu ends at 17. Separators are found
// too, so a caller must look at the action before using the target, which is null for them.
const MenuItem* FindMenuItem(const QString& menu, int index) {
    for (const MenuItem& item : MainMenuItems())
        if (item.index == index && menu == QLatin1String(item.menu)) return &item;
    return nullptr;
}

// Separators get a name as well, so the number in the brackets is the same index that FindMenuItem
// takes.
QString MenuItemName(const MenuItem& item) {
    return QLatin1String(item.menu) + u'(' + QString::number(item.index) + u')';
}

// The position in the list is the tab number, so the order here must be that of the tabs.
const QStringList& SSTab1Captions() {
    static const QStringList captions = {
        QStringLiteral("จาน 360 องศา"), QStringLiteral("แสดงข้อมูล"), QStringLiteral("พระเคราะห์สนธิ"),
        QStringLiteral("สูตรดาวพิเศษ"), QStringLiteral("มุมสัมพันธ์ดาว"),
    };
    return captions;
}

// kPictureResultTab (2, "A/B") and kDataTab (5, the last) point into this order. Moving a caption
// without changing those constants would make TabRestoresStandardLayout answer for the wrong tab.
const QStringList& SSTab2Captions() {
    static const QStringList captions = {
        QStringLiteral("องศา"), QStringLiteral("ราศี"), QStringLiteral("A/B"),
        QStringLiteral("เรือน"), QStringLiteral("Other"), QStringLiteral("ข้อมูล"),
    };
    return captions;
}

// A -1 marks a value the row does not set, and a null caption likewise; just the sort button row
// carries a caption. As an example of the units, lvwPersonJorn has top 3585 and height 1350 twips,
// which is 239 and 90 pixels at 96 dpi.
const std::vector<LayoutRow>& StandardLeftPanelLayout() {
    static const std::vector<LayoutRow> rows = {
        {"SSTab2", 159, 365},
        {"revAzideve", -1, 2835},
        {"txtResult", 2955, 2265},
        {"lvwPerson", -1, 3030},
        {"lvwPersonJorn", 3585, 1350},
        {"cmdSortName(2)", 3600, -1, u"^"},
        {"txtNoteView", 4920, -1},
        {"cmdEditJorn(0)", 4935, -1},
        {"cmdEditJorn(1)", 4935, -1},
        {"cmdEditJorn(2)", 4935, -1},
    };
    return rows;
}

// The array is static because the result points into it; a plain local array would leave the
// caller with a dangling pointer.
const DialWindow* DialWindowOfItem(int item) {
    // The blank that opens the first caption belongs to the text: DialWindowCaption puts the digit
    // directly in front and adds no separator of its own. The second caption has no such blank, so
    // its digit touches the first letter.
    static const DialWindow dials[] = {
        {1, windows::frmDialHarmonic.data(), u" จานคำนวณ Harmonic"},
        {2, windows::frmDoubleDial.data(), u"จานคำนวณ 2 ชั้น"},
    };
    for (const DialWindow& d : dials)
        if (d.item == item) return &d;
    return nullptr;
}

// The slot is written as it comes, without a range check, so keeping it within 1..4 is up to the
// caller.
QString DialWindowCaption(const DialWindow& dial, int slot) {
    return QString::number(slot) + QString::fromUtf16(dial.caption);
}

QString PlaceWindowCaption(const QString& window, int ring) {
    // Tested before the window name, so the choices below can treat anything but 0 as ring 1.
    // Without it, ring 2 would get the transit caption.
    if (ring != 0 && ring != 1) return {};
    if (window == windows::frmAtlas)
        return ring == 0 ? QStringLiteral("Velmar Atlas : Radix") : QStringLiteral("Velmar Atlas : Transit");
    if (window == windows::frmThaiLandMap)
        return ring == 0 ? QStringLiteral("พิกัดประเทศไทย : ดวงกำเนิด") : QStringLiteral("พิกัดประเทศไทย : ดวงจร");
    return {};
}

// The values are assigned by position and all four fields are QString, so the order must follow
// the struct: the compiler would accept two swapped addresses.
const MakerPages& MakerWebPages() {
    static const MakerPages pages = {
        QString::fromUtf16(kBrandSite),
        QString::fromUtf16(kSite),
        QStringLiteral("https://community.velmar.example/"),
        QStringLiteral("https://software.velmar.example/download?page=3&revision="),
    };
    return pages;
}

}  // namespace shell
