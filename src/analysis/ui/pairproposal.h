#pragma once
// The main picture list's pair proposal (searchui::PictureDisplay::pairProposed)
// written into the pair analysis window while it is open.
namespace shellui {
class divAdudozu;
}

namespace analysisui {

// Follows the main window's picture list: each proposed pair goes to the open
// frmBirthAnalysis (SetPair, no analysis); with the window closed it goes nowhere.
// Nothing happens for a main window without its picture list.
void AttachPairProposals(shellui::divAdudozu& main);

}  // namespace analysisui
