#pragma once

#include "app/services/IFilePickerBackend.h"

#include <deque>
#include <vector>

namespace vanrik::test {

// Answers pickers from a script: each answer is a path, or none for a cancelled dialog (also when the script
// is empty). Every request is kept.
class FakeFilePickerBackend final : public IFilePickerBackend
{
public:
    std::deque<std::optional<QString>> answers;
    std::vector<FilePickerRequest> requests;

    QCoro::Task<std::optional<QString>> Pick(FilePickerRequest request) override
    {
        requests.push_back(request);
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        co_return answer;
    }
};

} // namespace vanrik::test
