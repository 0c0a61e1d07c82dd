#pragma once

// What a drill tells the learner in a message box: the wrong-answer reaction, the end of the
// run, the expected answer.
enum class Saying { kWrong, kDone, kSolution };
