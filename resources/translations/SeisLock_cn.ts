<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SeisLock</name>
    <message>
        <source>Seis Lock</source>
        <translation>坐标加密</translation>
    </message>
</context>
<context>
    <name>SeisLockDialog</name>
    <message>
        <source>Seis Lock</source>
        <translation>坐标加密</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数:</translation>
    </message>
    <message>
        <source>Note: if in red, the file may not exist, or be empty.</source>
        <translation>注意:红色表示文件可能不存在或为空。</translation>
    </message>
    <message>
        <source>Warning: it may take a long time to process for big file!</source>
        <translation>警告:处理大文件可能需要很长时间!</translation>
    </message>
    <message>
        <source>Custom string:</source>
        <translation>自定义字符串:</translation>
    </message>
    <message>
        <source>Suffix for output:</source>
        <translation>输出后缀:</translation>
    </message>
    <message>
        <source>The 1st output file:</source>
        <translation>第一个输出文件:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SEGY Files</source>
        <translation>SEGY 文件</translation>
    </message>
    <message>
        <source>Sort the list</source>
        <translation>排序列表</translation>
    </message>
    <message>
        <source>Error: the customized string cannot be empty!</source>
        <translation>错误:自定义字符串不能为空!</translation>
    </message>
</context>
<context>
    <name>SeisLockJob</name>
    <message>
        <source>SeisLock: %1 ...</source>
        <translation>坐标加密: %1 ...</translation>
    </message>
    <message>
        <source>Error: the transformed coordinates do not fit the trace header.</source>
        <translation>错误:变换后的坐标超出道头字的范围。</translation>
    </message>
    <message>
        <source>Seis Lock</source>
        <translation>坐标加密</translation>
    </message>
    <message>
        <source>The jobs of encrypting SEGY finished.</source>
        <translation>SEGY 加密作业已完成。</translation>
    </message>
    <message>
        <source>Input file</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误:无法创建文件: %1</translation>
    </message>
    <message>
        <source>Warning: there may be more errors in the header.</source>
        <translation>警告:道头中可能还有更多错误。</translation>
    </message>
    <message>
        <source>Please check the header definition!</source>
        <translation>请检查道头定义!</translation>
    </message>
    <message>
        <source>The present job will be skipped!</source>
        <translation>当前作业将被跳过!</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>错误:无法打开文件: %1</translation>
    </message>
    <message>
        <source>Start encrypting ......</source>
        <translation>开始加密 ......</translation>
    </message>
    <message>
        <source>Start encrypting, please wait ...</source>
        <translation>开始加密,请稍候 ...</translation>
    </message>
    <message>
        <source>The job was aborted by the user.</source>
        <translation>作业已被用户中止。</translation>
    </message>
    <message>
        <source>Incomplete output file %1 is deleted.</source>
        <translation>不完整的输出文件 %1 已删除。</translation>
    </message>
    <message>
        <source>Output file: %1</source>
        <translation>输出文件: %1</translation>
    </message>
</context>
</TS>
