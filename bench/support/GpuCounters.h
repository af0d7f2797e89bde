// What the GPU really did over a stretch of frames: triangles handed to the rasteriser after
// clipping and fragment-shader runs, read through pipeline-statistics queries (llvmpipe has
// them). Only for benchmarks: reading a query result waits for the frame, so count in a pass
// of its own, never inside a timed one.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace bench {

class GpuCounters {
public:
    GpuCounters() {
        m_Available = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query") || epoxy_gl_version() >= 46;
        if (m_Available) glGenQueries(2, m_Queries);
    }
    ~GpuCounters() {
        if (m_Available) glDeleteQueries(2, m_Queries);
    }
    GpuCounters(const GpuCounters&) = delete;
    GpuCounters& operator=(const GpuCounters&) = delete;

    bool available() const { return m_Available; }
    void Begin() {
        if (!m_Available) return;
        glBeginQuery(GL_CLIPPING_OUTPUT_PRIMITIVES_ARB, m_Queries[0]);
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, m_Queries[1]);
    }
    // Adds this stretch's counts to the totals.
    void End() {
        if (!m_Available) return;
        glEndQuery(GL_CLIPPING_OUTPUT_PRIMITIVES_ARB);
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint64 clipped = 0, fragments = 0;
        glGetQueryObjectui64v(m_Queries[0], GL_QUERY_RESULT, &clipped);
        glGetQueryObjectui64v(m_Queries[1], GL_QUERY_RESULT, &fragments);
        clippedTriangles += clipped;
        fragmentRuns += fragments;
    }

    std::uint64_t clippedTriangles = 0;
    std::uint64_t fragmentRuns = 0;

private:
    bool m_Available = false;
    GLuint m_Queries[2] = {0, 0};
};

}  // namespace bench
