/*
 * Pairs an id with a status number and counts two records equal only when both fields match.
 */
#pragma once

#include <cstdint>

namespace quelm::config
{

struct TSurveyOptions
{
    uint32_t id = 0;
    int status = 2;

    bool operator==(const TSurveyOptions& Other) const { return id == Other.id && status == Other.status; }
    bool operator!=(const TSurveyOptions& Other) const { return !(*this == Other); }
};

} // namespace quelm::config
