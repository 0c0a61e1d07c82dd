#pragma once

namespace platform {

// The page the program runs in when it is built for a web browser; elsewhere these do nothing.
//
// After the application object stands: the faces the layouts need are registered, and what a
// desktop screen reader would say (the focused control, a changed description of it, a message
// box, a notice) goes into the page's live region (id "pelko-live") for the browser's screen
// reader, since the web platform gives the canvas no accessibility of its own. Then the page
// learns that the program runs.
void StartInBrowser();

// The program has ended: the page says so and offers to start it again.
void EndInBrowser();

// Whether the program runs in a web browser.
bool InBrowser();

}  // namespace platform
