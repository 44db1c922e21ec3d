<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="startscreen_please_wait_caption">
        <source>Please Wait</source>
        <translation>Please Wait</translation>
    </message>
    <message id="startscreen_please_wait_description">
        <source>Loading the client</source>
        <translation>Loading the client</translation>
    </message>
    <message id="manage_account">
        <source>Manage Account</source>
        <translation>Manage Account</translation>
    </message>
    <message id="manage_clients">
        <source>Manage Clients</source>
        <translation>Manage Clients</translation>
    </message>
    <message id="options">
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message id="quit">
        <source>Exit Client</source>
        <translation>Exit Client</translation>
    </message>
    <message id="message_of_the_day">
        <source>Message of the Day</source>
        <translation>Message of the Day</translation>
    </message>
    <message id="account_name">
        <source>Account Name:</source>
        <translation>Account Name:</translation>
    </message>
    <message id="password">
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message id="recover_account">
        <source>Lost your account or password?</source>
        <translation>Lost your account or password?</translation>
    </message>
    <message id="create_account">
        <source>Create a new account</source>
        <translation>Create a new account</translation>
    </message>
    <message id="login">
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message id="renderer_auto">
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message id="renderer_opengl">
        <source>OpenGL</source>
        <translation>OpenGL</translation>
    </message>
    <message id="renderer_opengl_emulator">
        <source>OpenGL (software rasteriser)</source>
        <translation>OpenGL (software rasteriser)</translation>
    </message>
    <message id="renderer_software">
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message id="renderer_anglev1">
        <source>ANGLE (version 1)</source>
        <translation>ANGLE (version 1)</translation>
    </message>
    <message id="renderer_anglev2">
        <source>ANGLE</source>
        <translation>ANGLE</translation>
    </message>
    <message id="dummy_unknown">
        <source>Unknown</source>
        <translation>Unknown</translation>
    </message>
    <message id="options_write_error">
        <source>The options could not be saved: %1</source>
        <translation>The options could not be saved: %1</translation>
    </message>
    <message id="configuration_invalid_caption">
        <source>Invalid Configuration</source>
        <translation>Invalid Configuration</translation>
    </message>
    <message id="configuration_invalid">
        <source>Your options could not be loaded. The client starts with the default options.</source>
        <translation>Your options could not be loaded. The client starts with the default options.</translation>
    </message>
    <message id="keep_renderer_after_restart">
        <source>The client was restarted with the renderer %1. Do you want to keep it?</source>
        <translation>The client was restarted with the renderer %1. Do you want to keep it?</translation>
    </message>
    <message id="quest_line_completed">
        <source>%1 (completed)</source>
        <translation>%1 (completed)</translation>
    </message>
</context>
</TS>
