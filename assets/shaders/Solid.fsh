// Solid: paints a sprite in one colour while keeping its alpha (texture alpha times the
// vertex alpha). u_color_red and u_color_blue switch the red and blue channels on: 0 is
// off, 1 or more is full, so callers may pass 0..1 or 0..255. The output is premultiplied.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_color_red;
uniform float u_color_blue;

void main()
{
    float alpha = texture2D(u_texture, v_texCoord).a * v_color.a;
    gl_FragColor = vec4(clamp(u_color_red, 0.0, 1.0), 0.0, clamp(u_color_blue, 0.0, 1.0), 1.0) * alpha;
}
