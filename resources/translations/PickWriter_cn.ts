<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>PickWriter</name>
    <message>
        <source>Pick Writer to Text</source>
        <translation>初至输出为文本</translation>
    </message>
</context>
<context>
    <name>PickWriterDialog</name>
    <message>
        <source>Pick Writer</source>
        <translation>初至输出</translation>
    </message>
    <message>
        <source>&gt;&gt;&gt;</source>
        <translation>&gt;&gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;&lt;</source>
        <translation>&lt;&lt;&lt;</translation>
    </message>
    <message>
        <source>-&gt;</source>
        <translation>-&gt;</translation>
    </message>
    <message>
        <source>&lt;-</source>
        <translation>&lt;-</translation>
    </message>
    <message>
        <source>Original station number</source>
        <translation>原始桩号</translation>
    </message>
    <message>
        <source>Set error FB zero</source>
        <translation>错误初至置零</translation>
    </message>
    <message>
        <source>Unix format text</source>
        <translation>Unix 格式文本</translation>
    </message>
    <message>
        <source>Invalid FB written as</source>
        <translation>无效初至写为</translation>
    </message>
    <message>
        <source>( from -9999 to 0 )</source>
        <translation>（-9999 到 0）</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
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
        <translation>总数：</translation>
    </message>
    <message>
        <source>Note: if in red, the file may not exist, or be empty.</source>
        <translation>注意：红色表示文件可能不存在或为空。</translation>
    </message>
    <message>
        <source>Custom string:</source>
        <translation>自定义字符串：</translation>
    </message>
    <message>
        <source>The 1st output file:</source>
        <translation>第一个输出文件：</translation>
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
        <source>ffid</source>
        <translation>ffid</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>channel</translation>
    </message>
    <message>
        <source>fb_time</source>
        <translation>fb_time</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>g_elev</source>
        <translation>g_elev</translation>
    </message>
    <message>
        <source>s_elev</source>
        <translation>s_elev</translation>
    </message>
    <message>
        <source>s_depth</source>
        <translation>s_depth</translation>
    </message>
    <message>
        <source>source_x</source>
        <translation>source_x</translation>
    </message>
    <message>
        <source>source_y</source>
        <translation>source_y</translation>
    </message>
    <message>
        <source>group_x</source>
        <translation>group_x</translation>
    </message>
    <message>
        <source>group_y</source>
        <translation>group_y</translation>
    </message>
    <message>
        <source>s_line</source>
        <translation>s_line</translation>
    </message>
    <message>
        <source>s_stat</source>
        <translation>s_stat</translation>
    </message>
    <message>
        <source>g_line</source>
        <translation>g_line</translation>
    </message>
    <message>
        <source>g_stat</source>
        <translation>g_stat</translation>
    </message>
    <message>
        <source>Not selected</source>
        <translation>未选择</translation>
    </message>
    <message>
        <source>Selected for output</source>
        <translation>选择输出</translation>
    </message>
    <message>
        <source>FB files for output</source>
        <translation>待输出的初至文件</translation>
    </message>
</context>
<context>
    <name>PickWriterJob</name>
    <message>
        <source>PickWriter: %1 ...</source>
        <translation>初至输出：%1 ...</translation>
    </message>
    <message>
        <source>The jobs of exporting FB to text finished.</source>
        <translation>初至输出为文本的作业已完成。</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Pick Writer to Text File</source>
        <translation>初至输出为文本文件</translation>
    </message>
    <message>
        <source>User settings</source>
        <translation>用户设置</translation>
    </message>
    <message>
        <source>Restore station number</source>
        <translation>恢复桩号</translation>
    </message>
    <message>
        <source>Set the error FB zero</source>
        <translation>错误初至置零</translation>
    </message>
    <message>
        <source>Output unix format text</source>
        <translation>输出 Unix 格式文本</translation>
    </message>
    <message>
        <source>Write invalid FB as</source>
        <translation>无效初至写为</translation>
    </message>
    <message>
        <source>Custom string</source>
        <translation>自定义字符串</translation>
    </message>
    <message>
        <source>Job cards</source>
        <translation>作业卡</translation>
    </message>
    <message>
        <source>Number of job cards: </source>
        <translation>作业卡数目：</translation>
    </message>
    <message>
        <source>Input file</source>
        <translation>输入文件</translation>
    </message>
    <message>
        <source>Error: fail to open the file: %1</source>
        <translation>Error: 无法打开文件：%1</translation>
    </message>
    <message>
        <source>Warning: the output file is locked by another job!</source>
        <translation>Warning: 输出文件被另一个作业锁定！</translation>
    </message>
    <message>
        <source>The present job will be skipped!</source>
        <translation>跳过当前作业！</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>Error: 无法读取文件：%1</translation>
    </message>
    <message>
        <source>Number of FBs</source>
        <translation>初至数目</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>极性</translation>
    </message>
    <message>
        <source>positive</source>
        <translation>正</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>负</translation>
    </message>
    <message>
        <source>Offset range</source>
        <translation>炮检距范围</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
    <message>
        <source>Warning: only %1 of the %2 FB records are in the file.</source>
        <translation>Warning: 文件中只有 %2 条初至记录中的 %1 条。</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>Error: 无法创建文件：%1</translation>
    </message>
    <message>
        <source>Output FB to text file ......</source>
        <translation>正在输出初至到文本文件 ......</translation>
    </message>
    <message>
        <source>Output FB to text file, please wait ...</source>
        <translation>正在输出初至到文本文件，请稍候 ...</translation>
    </message>
    <message>
        <source>The job was aborted by the user.</source>
        <translation>作业被用户中止。</translation>
    </message>
    <message>
        <source>Incomplete output file %1 is deleted.</source>
        <translation>不完整的输出文件 %1 已删除。</translation>
    </message>
    <message>
        <source>Error: fail to write the file: %1</source>
        <translation>Error: 无法写入文件：%1</translation>
    </message>
    <message>
        <source>Output file: %1</source>
        <translation>输出文件：%1</translation>
    </message>
    <message>
        <source>The present job will be skipped</source>
        <translation>跳过当前作业</translation>
    </message>
    <message>
        <source>Warning: the header counts %1 FB records, but %2 are in the file.</source>
        <translation>Warning: 文件头记有 %1 条初至记录，但文件中有 %2 条。</translation>
    </message>
</context>
</TS>
