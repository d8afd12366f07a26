#pragma once
// Libraries loaded at their first use instead of at start, so that a program that never
// plays sound or talks HTTP does not resolve them (nor the dozens they pull in).
#include <initializer_list>
#include <string>

namespace rt {

// The named symbol of the library (a soname such as "libcurl.so.4"), the library opened
// once; nullptr when either is missing, with the reason in *why.
void* lazySymbol(const char* soname, const char* symbol, std::string* why = nullptr);

// One function of a library: the pointer to fill and the symbol's name.
struct LazyEntry {
    void** slot;
    const char* symbol;
};
template <class Fn> LazyEntry lazyEntry(Fn*& f, const char* symbol) { return {reinterpret_cast<void**>(&f), symbol}; }

// Fills every entry from the library; false (with the first reason) when one is missing.
bool lazyBindAll(const char* soname, std::initializer_list<LazyEntry> entries, std::string* why = nullptr);

}  // namespace rt
