/*
 * Keeps two lists counted from 1. LexToken is taken from the front by moving a head offset instead
 * of erasing, so taking the first token does not shift the rest. LineToken is a plain appended
 * list. A bad index throws AutomationError 9, with the method as its source.
 */
#include "recording/LexToken.h"

#include <quireline/AutomationError.h>

namespace quireline {

namespace {
[[noreturn]] void badIndex(const char* source)
{
    throw AutomationError(9, QString::fromLatin1(source));
}
} // namespace

LexToken& LexToken::Add(int32_t tp, const QString& txt, bool br)
{
    LexToken token;
    token.TP = tp;
    token.TXT = txt;
    token.BR = br;
    items_.push_back(std::move(token));
    return items_.back();
}

LexToken& LexToken::Item(int32_t index)
{
    if (index < 1 || index > Count())
        badIndex("LexToken.Item");
    return items_[head_ + size_t(index - 1)];
}

void LexToken::Delete(int32_t index)
{
    if (index < 1 || index > Count())
        badIndex("LexToken.delete");
    // Taking the first token empties its slot and moves head_ past it, leaving the earlier slots
    // in the vector.
    if (index == 1) {
        items_[head_] = LexToken();
        ++head_;
        // Compacts only when more than 1024 slots are taken and they fill over half the vector.
        // For example, head_ 1025 with 2000 items erases the first 1025.
        if (head_ > 1024 && head_ * 2 > items_.size()) {  // drop the taken tokens now and then
            items_.erase(items_.begin(), items_.begin() + std::ptrdiff_t(head_));
            head_ = 0;
        }
        return;
    }
    // Other positions are erased in place, found by offsetting from head_.
    items_.erase(items_.begin() + std::ptrdiff_t(head_ + size_t(index - 1)));
}

void LexToken::Clear()
{
    items_.clear();
    head_ = 0;
}

LineToken& LineToken::Add(int32_t tp, const QString& txt, int32_t sp, bool br)
{
    LineToken piece;
    piece.TP = tp;
    piece.TXT = txt;
    piece.SP = sp;
    piece.BR = br;
    items_.push_back(std::move(piece));
    return items_.back();
}

LineToken& LineToken::Item(int32_t index)
{
    if (index < 1 || index > Count())
        badIndex("LineToken.Item");
    return items_[size_t(index - 1)];
}

} // namespace quireline
