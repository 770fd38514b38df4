/* The stb PNG decoder, compiled once, always with optimisation (the writer is stb_write_impl.c). */
#include <stddef.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

/* The decoder's buffers of a quarter megabyte and more (a picture's pixels, its inflated rows) are
 * mapped on their own and unmapped when freed. The boot decodes on several threads, and each
 * thread's heap would otherwise keep the largest picture it ever decoded for the rest of the
 * program. Every block starts with a header of its size and kind, 16 bytes to keep the alignment. */
#define ZV_MAPPED_BYTES ((size_t)256 * 1024)

typedef struct {
    size_t size;
    size_t mapped;
} zv_block;

void* zv_picture_alloc(size_t size) {
    const size_t total = size + sizeof(zv_block);
    zv_block* block;
    if (total < size) return NULL;
    if (size >= ZV_MAPPED_BYTES) {
        void* mapped = mmap(NULL, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return NULL;
        block = (zv_block*)mapped;
        block->mapped = 1;
    } else {
        block = (zv_block*)malloc(total);
        if (block == NULL) return NULL;
        block->mapped = 0;
    }
    block->size = size;
    return block + 1;
}

void zv_picture_free(void* bytes) {
    zv_block* block;
    if (bytes == NULL) return;
    block = (zv_block*)bytes - 1;
    if (block->mapped) {
        munmap(block, block->size + sizeof(zv_block));
    } else {
        free(block);
    }
}

void* zv_picture_realloc(void* bytes, size_t size) {
    void* moved;
    size_t kept;
    if (bytes == NULL) return zv_picture_alloc(size);
    kept = ((zv_block*)bytes - 1)->size;
    moved = zv_picture_alloc(size);
    if (moved == NULL) return NULL;
    memcpy(moved, bytes, kept < size ? kept : size);
    zv_picture_free(bytes);
    return moved;
}

#define STBI_MALLOC(size) zv_picture_alloc(size)
#define STBI_REALLOC(bytes, size) zv_picture_realloc(bytes, size)
#define STBI_FREE(bytes) zv_picture_free(bytes)

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"
