// The emulated global memory that the portable build shares with its host.
#pragma once

#include <cstddef>

namespace telvo::platform::portable {

void* allocBlock(unsigned flags, std::size_t bytes);
void* reallocBlock(void* block, std::size_t bytes, unsigned flags);
void* lockBlock(void* block);
bool unlockBlock(void* block);
std::size_t blockSize(void* block);
void* freeBlock(void* block);

}  // namespace telvo::platform::portable
