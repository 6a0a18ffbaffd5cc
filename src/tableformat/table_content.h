#pragma once

#include <string>
#include <vector>

// A table as it is printed, saved or copied: the captions of its columns and
// the cell texts of its rows, in that order. A scalar group (the agent
// version) is one row that JSON writes as one object.
struct TTableContent {
    std::vector<std::string> Captions;
    std::vector<std::vector<std::string>> Rows;
    bool IsScalarGroup = false;
};
