#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace NimborIndoorMap {

/**
 * A set of small numbers that gives them back in ascending order, each once.
 *
 * It is a bit set, with a second one on top that marks the words in use: finding the next number skips 4096 absent
 * ones at a step. Taking all numbers leaves it empty, so it never has to be cleared.
 */
class CandidateQueue
{
public:
    /** Makes room for the numbers below @p end. */
    void reserve(std::size_t end)
    {
        if (end > m_words.size() * WordBits) {
            m_words.resize(end / WordBits + 1);
            m_usedWords.resize(m_words.size() / WordBits + 1);
        }
    }

    void add(std::size_t number)
    {
        const std::size_t word = number / WordBits;
        m_words[word] |= bit(number);
        m_usedWords[word / WordBits] |= bit(word);
    }

    [[nodiscard]] std::optional<std::size_t> takeLowest()
    {
        for (std::size_t block = 0; block < m_usedWords.size(); ++block) {
            if (m_usedWords[block] == 0) {
                continue;
            }
            const std::size_t word = block * WordBits + std::countr_zero(m_usedWords[block]);
            const std::size_t number = word * WordBits + std::countr_zero(m_words[word]);
            m_words[word] &= ~bit(number);
            if (m_words[word] == 0) {
                m_usedWords[block] &= ~bit(word);
            }
            return number;
        }
        return {};
    }

private:
    static constexpr std::size_t WordBits = 64;
    static constexpr std::uint64_t bit(std::size_t number) { return std::uint64_t(1) << (number % WordBits); }

    std::vector<std::uint64_t> m_words;
    std::vector<std::uint64_t> m_usedWords;
};

}
