/*
 * Turns a search expression into a tree of nodes in one pass over its characters, then evaluates
 * that tree against a text. Characters gather in one term buffer until an operator, a closing
 * parenthesis or the end of the text makes a node of them, linked at current. Each parenthesis
 * level is a recursive parseLevel call with its own Level, while position, current and the buffer
 * are shared. Evaluation recurses likewise, one evaluateChain call per child chain.
 */
#include "search/SearchExpression.h"

#include <cstring>
#include <new>

namespace {

constexpr size_t termCapacity = 255;

// The state of one compilation, so that threads can compile at the same time.
class Compilation {
public:
    Compilation(const char* text, ExpressionNode* root) : text(text), length(std::strlen(text)), current(root) {}
    void parseLevel();

private:
    struct Level {
        uint8_t combine = ExpressionNode::Or;
        bool first = true;
        bool inBraces = false;
        bool regular = false;
    };

    bool atEnd() const { return position >= length; }
    char take() { return text[position++]; }
    void addToTerm(char character);
    bool atTermStart() const;
    void readInBraces(Level& level, char character);
    void finishTerm(Level& level, bool becomesCurrent);
    void insert(ExpressionNode* node, const Level& level);
    void openGroup(Level& level);

    const char* text;
    size_t length;
    size_t position = 0;
    // Until a level has its first element, the node that new ones go under; afterwards the node
    // they are put beside.
    ExpressionNode* current;
    char term[termCapacity + 1];
    size_t termLength = 0;
};

void Compilation::addToTerm(char character)
{
    // Characters past the capacity are dropped, so an overlong term is cut short, not refused.
    if (termLength < termCapacity)
        term[termLength++] = character;
}

bool Compilation::atTermStart() const
{
    // A leading '@' or '~' still counts as the start: '@{a.c}' opens a regular expression, 'x{'
    // does not.
    return termLength == 0 || (termLength == 1 && (term[0] == '@' || term[0] == '~'));
}

void Compilation::readInBraces(Level& level, char character)
{
    if (character == '}') {
        level.inBraces = false;
        return;
    }
    addToTerm(character);
    // A backslash keeps itself and the next character, so '\}' stays in.
    if (character == '\\' && !atEnd())
        addToTerm(take());
}

void Compilation::insert(ExpressionNode* node, const Level& level)
{
    if (level.first)
        current->appendChild(node);
    else
        current->appendSibling(node);
}

void Compilation::finishTerm(Level& level, bool becomesCurrent)
{
    if (termLength == 0)
        return;
    SearchTerm searchTerm;
    bool made = searchTerm.assign(term, termLength, level.regular);
    level.regular = false;
    termLength = 0;
    if (!made)
        return;
    auto* node = new (std::nothrow) ExpressionNode(level.combine, std::move(searchTerm));
    if (!node)
        return;
    insert(node, level);
    if (becomesCurrent) {
        current = node;
        level.first = false;
    }
}

void Compilation::openGroup(Level& level)
{
    auto* group = new (std::nothrow) ExpressionNode(level.combine);
    if (!group)
        return;
    // Linked before its contents are read, because ')' closes a level only where current has a
    // parent.
    insert(group, level);
    current = group;
    parseLevel();
    level.first = false;
}

void Compilation::parseLevel()
{
    Level level;
    while (!atEnd()) {
        char character = take();
        if (level.inBraces) {
            readInBraces(level, character);
            continue;
        }
        switch (character) {
        case '&':
        case '|':
            finishTerm(level, true);
            level.combine = character == '&' ? ExpressionNode::And : ExpressionNode::Or;
            break;
        case '!':
            // Added to And or Or and kept until the next '&' or '|' replaces combine: in 'a&!b'
            // the node of b carries And and Not.
            level.combine |= ExpressionNode::Not;
            break;
        case '(':
            // Within a term the parenthesis is dropped: 'a(b' reads as 'ab'.
            if (termLength == 0)
                openGroup(level);
            break;
        case ')':
            if (!current->parent)
                break;
            finishTerm(level, false);
            current = current->parent;
            return;
        case '\\':
            // Outside braces the backslash itself goes and the next character loses its special
            // meaning, so 'a\&b' is the single term 'a&b'.
            if (!atEnd())
                addToTerm(take());
            break;
        case '{':
            if (atTermStart())
                level.inBraces = level.regular = true;
            break;
        default:
            addToTerm(character);
        }
    }
    finishTerm(level, false);
    if (current->parent)
        current = current->parent;
}

int evaluateChain(const ExpressionNode* node, const char* text, size_t length, unsigned nameLength,
                  bool caseSensitive)
{
    // Starting from false, a first node joined by '&' can never hold. No operator binds tighter:
    // 'a|b&c' with only a true gives 1 after b, then 0 after c.
    int result = 0;
    for (; node; node = node->next) {
        int value = node->firstChild ? evaluateChain(node->firstChild, text, length, nameLength, caseSensitive)
                                     : termMatches(node->term, text, length, nameLength, caseSensitive);
        if (node->flags & ExpressionNode::Not)
            value = !value;
        result = (node->flags & ExpressionNode::And) ? (result && value) : (result || value);
    }
    return result;
}

} // namespace

void SearchExpression::compile(const char* text)
{
    clear();
    Compilation(text, this).parseLevel();
}

int SearchExpression::matches(const char* text, unsigned nameLength, bool caseSensitive) const
{
    return matches(text, std::strlen(text), nameLength, caseSensitive);
}

int SearchExpression::matches(const char* text, size_t length, unsigned nameLength, bool caseSensitive) const
{
    return evaluateChain(this, text, length, nameLength, caseSensitive);
}

void SearchExpression::clear()
{
    // Elements put beside the root go too, so a new compile starts clean.
    destroyChain(firstChild);
    destroyChain(next);
    // The search run takes a count of zero to mean that no area filter is set.
    childCount = 0;
}
