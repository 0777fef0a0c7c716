// The control and editor button tables.
#include "screen/frame/control_buttons.h"

namespace screen {
namespace {

// Holds the fixed tables of the control and editor buttons and answers lookups on them. A layout
// is first mapped to a picture set; the set selects a column of kControlButtons, and the layout's
// distance from the set's first layout gives the final picture. The caption styles start from
// DefaultCaptionStyles, so the fixed screen colours must be set up before they are asked for.
constexpr int kSetLayouts[kPictureSets] = {0, 3, 6};  // the first layout of each picture set
constexpr int16_t kMenuSound = 3156;                  // "MENUOP"
constexpr CaptionMargins kPlain{2, 2};

// Repeats one margin for every picture set. Rows whose margins differ between sets write the array
// out, as "Prev" and "Next" do with -10 and 10 in the middle set.
constexpr std::array<CaptionMargins, kPictureSets> Margins(CaptionMargins m) { return {m, m, m}; }

}  // namespace

// clang-format off
const std::array<ControlButtonInfo, kControlButtonCount> kControlButtons = {{
    {5, "Files", {284, 506, 728}, Margins(kPlain), kMenuSound},
    {6, "Preferences", {290, 512, 730}, Margins(CaptionMargins{0, 2}), kMenuSound},
    {9, nullptr, {kNoPicture, kNoPicture, kNoPicture}, Margins(kPlain), kMenuSound},
    {11, "Prev", {kNoPicture, kNoPicture, kNoPicture}, {kPlain, CaptionMargins{-10, 2}, kPlain}, kMenuSound},
    {12, "Done", {kNoPicture, kNoPicture, kNoPicture}, Margins(kPlain), kMenuSound},
    {13, "Next", {kNoPicture, kNoPicture, kNoPicture}, {kPlain, CaptionMargins{10, 2}, kPlain}, kMenuSound},
    {15, "Reports", {278, 500, kNoPicture}, Margins(kPlain), kMenuSound},
    {16, "Chat", {272, 494, kNoPicture}, Margins(kPlain), kMenuSound},
    {71, "Area", {458, 680, kNoPicture}, Margins(kPlain), kMenuSound},
    {72, "Unit", {464, 686, kNoPicture}, Margins(kPlain), kMenuSound},
    {74, "Delete", {476, 698, kNoPicture}, Margins(kPlain), kMenuSound},
    {23, "Survey", {296, 518, 734}, Margins(kPlain), 3207},  // "ISURV0"
    {24, "Status", {302, 524, 736}, Margins(kPlain), 3201},  // "ISTAT0"
    {25, "Colors", {308, 530, 738}, Margins(kPlain), 3202},  // "ICOLO0"
    {26, "Hits", {314, 536, 740}, Margins(kPlain), 3203},    // "IHITS0"
    {27, "Fog", {320, 542, 742}, Margins(kPlain), 3203},
    {28, "Range", {326, 548, 744}, Margins(kPlain), 3204},   // "IRANG0"
    {29, "Scan", {332, 554, 746}, Margins(kPlain), 3205},    // "IVISI0"
    {30, "Grid", {338, 560, 748}, Margins(kPlain), 3206},    // "IGRID0"
    {31, "Names", {344, 566, 750}, Margins(kPlain), 3208},   // "INAME0"
    {10, nullptr, {374, 596, kNoPicture}, Margins(kPlain), kMenuSound},  // Lock
    {33, "2x", {380, 602, 392}, Margins(kPlain), kMenuSound},
    {34, nullptr, {386, 608, kNoPicture}, Margins(kPlain), kMenuSound},  // minimap filter
    {3, "End Turn", {392, 614, kNoPicture}, Margins(kPlain), kMenuSound},
    {4, "Pause", {398, 620, kNoPicture}, {CaptionMargins{6, 2}, kPlain, kPlain}, kMenuSound},
    {47, "Options", {kNoPicture, kNoPicture, 754}, Margins(kPlain), kMenuSound},
    {48, "Material", {kNoPicture, kNoPicture, 756}, Margins(kPlain), kMenuSound},
    {49, "Gold", {kNoPicture, kNoPicture, 758}, Margins(kPlain), kMenuSound},
    {50, "Units", {kNoPicture, kNoPicture, 760}, Margins(kPlain), kMenuSound},
    {63, nullptr, {410, 632, kNoPicture}, Margins(kPlain), kMenuSound},
    {64, nullptr, {416, 638, kNoPicture}, Margins(kPlain), kMenuSound},
    {65, nullptr, {422, 644, kNoPicture}, Margins(kPlain), kMenuSound},
    {66, nullptr, {428, 650, kNoPicture}, Margins(kPlain), kMenuSound},
    {67, nullptr, {434, 656, kNoPicture}, Margins(kPlain), kMenuSound},
    {68, nullptr, {440, 662, kNoPicture}, Margins(kPlain), kMenuSound},
    {69, nullptr, {446, 668, kNoPicture}, Margins(kPlain), kMenuSound},
    {70, nullptr, {452, 674, kNoPicture}, Margins(kPlain), kMenuSound},
    {73, "Cycle", {470, 692, kNoPicture}, Margins(kPlain), kMenuSound},
    {14, "SpyCam", {482, 704, kNoPicture}, Margins(kPlain), kMenuSound},
}};

// These rows carry a single picture number and no caption, margins or sound, so
// ControlButtonPicture does not serve them.
const std::array<EditorButtonInfo, kEditorButtonCount> kEditorButtons = {{
    {51, 762}, {52, 764}, {53, 766}, {54, 768}, {55, 770}, {56, 772},
    {57, 1806}, {58, 1808}, {59, 1810}, {60, 1812}, {61, 1814}, {62, 1816},
}};
// clang-format on

int PictureSetOfLayout(int layout) { return layout <= 2 ? 0 : layout <= 5 ? 1 : kEditorPictureSet; }

int ControlButtonPicture(int index, int layout) {
  // Both arguments are checked before they index the tables, so a bad index or layout gives
  // kNoPicture.
  if (index < 0 || index >= kControlButtonCount || layout < 0 || layout > kEditorLayout) {
    return kNoPicture;
  }
  const int set = PictureSetOfLayout(layout);
  const int picture = kControlButtons[index].pictures[set];
  // Pictures of neighbouring layouts in a set lie two apart. "Files" in layout 4 uses set 1, which
  // starts at layout 3: 506 + 2 x (4 - 3) = 508. kNoPicture is passed through first, because
  // adding the offset could turn it into another number.
  return picture == kNoPicture ? kNoPicture : picture + 2 * (layout - kSetLayouts[set]);
}

const char* ClanName(int clan) {
  static constexpr const char* kNames[] = {"Random", "Aven", "Fen",   "Cloaks", "Phemer",
                                           "Kamren", "Elan", "Aspen", "Beaker", "Sheevat"};
  // A clan outside the table, negative ones included, gives "Random". The size is cast to int so
  // that the comparison stays signed.
  return clan >= 0 && clan < static_cast<int>(std::size(kNames)) ? kNames[clan] : kNames[0];
}

// The up and down faces share the light colour and differ in the other two; the disabled faces
// keep the default styles.
CaptionStyles ControlCaptionStyles() {
  const CaptionStyles defaults = DefaultCaptionStyles();
  const uint16_t light = ScreenColor(235, 219, 186);
  return {ColourStyle{light, ScreenColor(184, 163, 133), ScreenColor(115, 41, 36)},
          ColourStyle{light, ScreenColor(224, 199, 176), ScreenColor(69, 120, 8)}, defaults[2],
          defaults[3]};
}

CaptionStyles EndTurnCaptionStyles() {
  const CaptionStyles defaults = DefaultCaptionStyles();
  const ColourStyle style{ScreenColor(255, 250, 241), ScreenColor(235, 219, 186),
                          ScreenColor(115, 41, 36)};
  // Up and down use the same style, so a caption drawn by Button differs between them only by the
  // one-pixel shift of the down face.
  return {style, style, defaults[2], defaults[3]};
}

// Only the up face takes the team's colour, and only in its middle tone. A team outside 0 to
// kTeamColours - 1 gets the plain control styles, and the check also keeps the index inside the
// team colours.
CaptionStyles EditorCaptionStyles(int team) {
  CaptionStyles styles = ControlCaptionStyles();
  if (team >= 0 && team < kTeamColours) {
    styles[0].middle = ScreenColours().team[team];
  }
  return styles;
}

}  // namespace screen
