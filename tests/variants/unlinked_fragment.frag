#version 110
// A fragment stage that compiles but does not link with the galaxy's vertex stage: it
// reads a varying that the vertex stage never declares.
varying vec2 fs_undeclared;

void main()
{
    gl_FragColor = vec4(fs_undeclared, 0.0, 1.0);
}
//~
