uniform sampler2D qt_Texture;
uniform lowp float qt_Opacity;
uniform lowp vec4 highlightColor;
varying highp vec2 vTexCoord;

// The sprite tinted towards the highlight colour by the colour's alpha; transparent pixels stay
// transparent (the texture is premultiplied).
void main()
{
    lowp vec4 texel = texture2D(qt_Texture, vTexCoord);
    lowp vec3 tinted = mix(texel.rgb, highlightColor.rgb * texel.a, highlightColor.a);
    gl_FragColor = vec4(tinted, texel.a) * qt_Opacity;
}
