#pragma once
// The message boxes of a terminal without a user (a kill test's terminal): every box is
// printed on standard output as "BOX <prompt>", where the test reads it, and answered
// with the given button, or with the box's default button when none is given.
#include <optional>

#include "common/MsgBox.h"

class PrintedBoxes final : public MsgBoxService {
public:
    PrintedBoxes() = default;
    explicit PrintedBoxes(int answer) : m_answer(answer) {}

    int show(const MsgBoxRequest& request) override;

private:
    std::optional<int> m_answer;
};
