#pragma once
// Coded values print as the files and the engine's results show them, in
// test messages and traces.
#include "codes/key_search.h"
#include "codes/method.h"
#include "codes/period_status.h"
#include "codes/report_no.h"

#include <ostream>

namespace vardelin {

template <CharCode E> std::ostream& operator<<(std::ostream& out, E value) {
    return out << codeByte(value);
}
inline std::ostream& operator<<(std::ostream& out, Method value) {
    return out << methodNumber(value);
}
inline std::ostream& operator<<(std::ostream& out, PeriodStatus value) {
    return out << statusNumber(value);
}
inline std::ostream& operator<<(std::ostream& out, ReportNo value) {
    return out << reportNumber(value);
}
inline std::ostream& operator<<(std::ostream& out, KeySearch value) {
    return out << searchNumber(value);
}

} // namespace vardelin
