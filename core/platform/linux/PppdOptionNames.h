#pragma once
// pppd's own option words: those its manual page pppd(8) lists, and those pppd takes beyond it. pppd takes a
// word for its line only when the word is none of its options, and never the word an option takes as its
// argument.
#include <QString>

// Whether `word` is an option that takes the next word as its argument ("domain zero").
bool PppdOptionTakesArgument(const QString& word);
// Whether `word` is one of pppd's options, with or without an argument.
bool IsPppdOption(const QString& word);
